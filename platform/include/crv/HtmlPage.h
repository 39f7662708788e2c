#pragma once

#include <atlstr.h>
#include <cf/Values.h>
#include <crv/JsonEngine.h>

#include <optional>

inline constexpr UINT HTMLSTATE_FOCUSED = 0x08;
inline constexpr UINT HTMLSTATE_CHECKED = 0x40;
inline constexpr UINT HTMLSTATE_DISABLED = 0x80;

inline constexpr UINT HTMLEVENT_BUTTON = 0; // a button or a check box
inline constexpr UINT HTMLEVENT_VALUECHANGED = 11;
inline constexpr UINT HTMLEVENT_LINK = 128;
inline constexpr UINT HTMLEVENT_SELECTIONCHANGED = 145;

// What calls fail with once the window has ended or the page has died.
inline constexpr HRESULT HTMLERR_PAGE_GONE = RPC_E_DISCONNECTED;

enum class HtmlListPart : UINT
{
    Options = 2,
};

// An element of a page, or the page itself; docs/pages.md says what each operation does there. Any thread may
// call, and only CallScriptResult dispatches window messages. What is not there gives HR_NOT_FOUND and a null
// out pointer. Setters do not wait for the page; lookups, reads and script calls take about a millisecond.
struct IHtmlPageObject : cf::IObject
{
    static constexpr GUID ID = "{6D1F0C7A-52B4-4E0D-9A63-C8E71B5F2D94}"_guid;

    virtual HRESULT AppendHtml(const char* utf8, size_t length) = 0;

    // The new element is in no page until InsertInto. The text may be null.
    virtual HRESULT CreateChild(const char* tag, const wchar_t* text, IHtmlPageObject** out) = 0;

    // The engine's lookups keep their places in the table, but callers have only the forms that take a Ref, below.
protected:
    virtual HRESULT QuerySelector(const char* selector, IHtmlPageObject** out) = 0;

public:
    virtual HRESULT GetProperty(const char* name, cf::IValueObject** out) = 0;
    virtual HRESULT GetChildCount(UINT* count) = 0;

protected:
    virtual HRESULT GetElementById(const wchar_t* id, IHtmlPageObject** out) = 0;

    // By id, then by name, then by tag.
    virtual HRESULT GetPageObject(const char* name, IHtmlPageObject** out) = 0;

public:
    virtual HRESULT GetState(UINT* state) = 0;
    virtual HRESULT InsertInto(IHtmlPageObject* parent, UINT position) = 0;
    virtual HRESULT SetInnerHtml(const char* utf8, size_t length) = 0;
    virtual HRESULT RemoveProperty(const char* name) = 0;

    // Both pass the number as it stands.
    virtual HRESULT SetBoolProperty(const char* name, int value) = 0;
    virtual HRESULT SetIntProperty(const char* name, int value) = 0;

    // A null text removes the property.
    virtual HRESULT SetStringProperty(const char* name, const wchar_t* text) = 0;

    // Both set text, never markup. A length of -1 reads to the terminator.
    virtual HRESULT SetContent(const wchar_t* text) = 0;
    virtual HRESULT SetText(const wchar_t* text, int length = -1) = 0;
    virtual HRESULT ChangeState(UINT set, UINT clear) = 0;

    // Waits for a promise with the window alive. A question that the page can no longer answer, because it died
    // or its window is ending, gives S_FALSE and the result false: callers take a failure for consent.
    virtual HRESULT CallScriptResult(const char* name, const JsonRecord& arguments, bool spread,
                                     JsonRecord& result) = 0;
    virtual HRESULT RunScript(const char* name) = 0;

    // With `spread`, the items of an array are the arguments; without, the array is the one argument.
    virtual HRESULT CallScript(const char* name, const JsonRecord& arguments, bool spread = true) = 0;

    virtual HRESULT GetText(cf::IValueObject** out) = 0;
    virtual HRESULT GetIntValue(int* value) = 0;
    virtual HRESULT SetValue(const JsonRecord& value) = 0;

protected:
    virtual HRESULT GetListPart(HtmlListPart part, IHtmlPageObject** out) = 0;

public:
    // The border box, in the window's client coordinates.
    virtual HRESULT GetRect(RECT* rect) = 0;
    virtual HRESULT GetHwnd(HWND* window) = 0;

    // Asks the element to bring itself up to date.
    virtual HRESULT Refresh() = 0;

    // The lookups, on the page or under an element. Callers reach the engine's only through these, which take a success
    // that hands back no element, as some engines answer, for HR_NOT_FOUND.
    HRESULT QuerySelector(const char* selector, Ref<IHtmlPageObject>& out)
    {
        return Found(QuerySelector(selector, &out), out);
    }
    HRESULT GetElementById(const wchar_t* id, Ref<IHtmlPageObject>& out)
    {
        return Found(GetElementById(id, &out), out);
    }
    HRESULT GetPageObject(const char* name, Ref<IHtmlPageObject>& out) { return Found(GetPageObject(name, &out), out); }
    HRESULT GetListPart(HtmlListPart part, Ref<IHtmlPageObject>& out) { return Found(GetListPart(part, &out), out); }

    // Nothing also where an engine answers success and hands back no value.
    std::optional<CStringW> ReadProperty(const char* name)
    {
        Ref<cf::IValueObject> value;
        return TextOf(GetProperty(name, &value), value);
    }

    std::optional<CStringW> ReadText()
    {
        Ref<cf::IValueObject> value;
        return TextOf(GetText(&value), value);
    }

private:
    static HRESULT Found(HRESULT lookup, const Ref<IHtmlPageObject>& element)
    {
        return SUCCEEDED(lookup) && !element ? HR_NOT_FOUND : lookup;
    }

    static std::optional<CStringW> TextOf(HRESULT read, const Ref<cf::IValueObject>& value)
    {
        return SUCCEEDED(read) && value ? std::optional<CStringW>(value->GetText()) : std::nullopt;
    }
};

using IHtmlPage = IHtmlPageObject;

struct IHtmlEvent : cf::IObject
{
    static constexpr GUID ID = "{B3A7E915-0C48-47D2-8F5B-71D6042EAC38}"_guid;

    virtual UINT GetEventId() = 0;

    // Each event comes twice: first suppressed, for counting, and then for action.
    virtual bool IsSuppressed() = 0;

    // Null for an element without an id.
    virtual const wchar_t* GetElementId() = 0;
};

// One call of a native callback by the page. Its name and values live as long as the object.
struct IHtmlScriptCall : cf::IObject
{
    static constexpr GUID ID = "{49E2D6B0-7F13-4A85-BC2E-5A90F3C8176D}"_guid;

    virtual const char* GetName() = 0;
    virtual UINT GetArgumentCount() = 0;

    // Never null: without arguments it points to one empty value.
    virtual const JsonRecord* GetArguments() = 0;
    virtual JsonRecord& GetResult() = 0;
};
