/*
 * Carries out the methods of a page object as named operations on one element handle. Changes go
 * through Tell, which does not wait for the page; queries go through Ask, which waits and converts
 * the answer to the type of the out parameter. Both check names and turn the arguments into JSON,
 * while script calls use the channel directly. Objects made from an answer share the channel and
 * release their handle when destroyed.
 */
#include "PageObject.h"

#include "json/JsonService.h"

#include <cf/Text.h>

namespace
{
class CTextValue : public CCountedObject<cf::IValueObject>
{
public:
    explicit CTextValue(std::string utf8) : m_sWide(FromUtf8(utf8)), m_sNarrow(std::move(utf8)) {}

    const wchar_t* GetText() override { return m_sWide; }
    const char* GetNarrowText() override { return m_sNarrow.c_str(); }
    bool GetUInt32(DWORD*) override { return false; }

private:
    // Must stay declared before m_sNarrow: fields are initialized in this order, and the text is
    // converted here before it is moved into the other.
    const CStringW m_sWide;
    const std::string m_sNarrow;
};

// How an operation's arguments travel. A name is required; a null text is an empty one.
template <class T>
Json ToJson(const T& value)
{
    return value;
}

Json ToJson(std::wstring_view text)
{
    return ToUtf8(text);
}

// Without this overload the template would win for a pointer, being an exact match, over the
// conversion to a view.
Json ToJson(const wchar_t* text)
{
    return ToUtf8(text);
}

// Gives the parameters of a script call. With spread, [1,2] makes two parameters; without it, one
// that is an array. A single 5 becomes [5], and null means no parameters either way.
Json ArgumentList(const JsonRecord& arguments, bool spread)
{
    const Json& value = ReadRecord(arguments);
    if (spread && value.is_array())
        return value;
    return value.is_null() ? Json::array() : Json(Json::array_t{value});
}

// The type tells a name from a text: only const char* is checked. CreateChild therefore refuses a
// null tag but accepts a null wide text.
template <class T>
bool IsMissingName(const T& value) noexcept
{
    if constexpr (std::is_same_v<T, const char*>)
        return !value;
    else
        return false;
}

void StoreValue(const Json& answer, std::integral auto* out)
{
    answer.get_to(*out);
}

// The page answers in the order left, top, right, bottom. An answer with fewer than four items
// throws, which is why this runs inside Guarded.
void StoreValue(const Json& answer, RECT* out)
{
    *out = {answer.at(0), answer.at(1), answer.at(2), answer.at(3)};
}

void StoreValue(const Json& answer, cf::IValueObject** out)
{
    MakeObject<CTextValue>(answer.get<std::string>()).CopyTo(out);
}
} // namespace

CPageObject::CPageObject(std::shared_ptr<CPageChannel> channel, ElementHandle element) noexcept
    : m_spChannel(std::move(channel)), m_eElement(element)
{
}

template <class... Args>
HRESULT CPageObject::Tell(const char* operation, const Args&... args) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, (IsMissingName(args) || ...));
    return Guarded([&] { return m_spChannel->Tell(operation, m_eElement, Json::array_t{ToJson(args)...}); });
}

template <class Out, class... Args>
HRESULT CPageObject::Ask(const char* operation, Out* out, const Args&... args) noexcept
{
    RETURN_HR_IF(E_POINTER, !out);
    // Cleared before the checks that follow, so that a caller who ignores a failure finds null and
    // not an old pointer.
    if constexpr (std::is_pointer_v<Out>)
        *out = nullptr;
    RETURN_HR_IF(E_INVALIDARG, (IsMissingName(args) || ...));

    return Guarded([&] {
        Json answer;
        RETURN_IF_FAILED_EXPECTED(m_spChannel->Ask(operation, m_eElement, Json::array_t{ToJson(args)...}, answer));
        RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, answer.is_null());
        // The answer is the number of a handle, which the new object owns from here on.
        if constexpr (std::is_same_v<Out, IHtmlPageObject*>)
            MakeObject<CPageObject>(m_spChannel, answer.get<ElementHandle>()).CopyTo(out);
        else
            StoreValue(answer, out);
        return S_OK;
    });
}

CPageObject::~CPageObject()
{
    // The page itself has no handle to give up. Tell suits a destructor, as it neither waits for
    // the page nor lets an exception out.
    if (m_eElement != ElementHandle::Page)
        Tell("release", m_eElement);
}

HRESULT CPageObject::GetPageObject(const char* name, IHtmlPageObject** out)
{
    return Ask("byName", out, name);
}

HRESULT CPageObject::GetElementById(const wchar_t* id, IHtmlPageObject** out)
{
    return Ask("byId", out, id);
}

HRESULT CPageObject::QuerySelector(const char* selector, IHtmlPageObject** out)
{
    return Ask("bySelector", out, selector);
}

HRESULT CPageObject::GetListPart(HtmlListPart part, IHtmlPageObject** out)
{
    // The options are the only part that can be asked for, and they are found by selector.
    RETURN_HR_IF(E_INVALIDARG, part != HtmlListPart::Options);
    return QuerySelector("popup", out);
}

HRESULT CPageObject::CreateChild(const char* tag, const wchar_t* text, IHtmlPageObject** out)
{
    return Ask("createChild", out, tag, text);
}

HRESULT CPageObject::InsertInto(IHtmlPageObject* parent, UINT position)
{
    // The cast is unchecked, so a parent must be an object of this class. Handles mean something
    // only within their own page, hence the comparison of channels; a null parent is refused as
    // well.
    const auto* const element = static_cast<CPageObject*>(parent);
    RETURN_HR_IF(E_INVALIDARG, !element || element->m_spChannel != m_spChannel);
    return Tell("insertInto", element->m_eElement, position);
}

HRESULT CPageObject::GetChildCount(UINT* count)
{
    return Ask("childCount", count);
}

HRESULT CPageObject::GetProperty(const char* name, cf::IValueObject** out)
{
    return Ask("getAttribute", out, name);
}

HRESULT CPageObject::RemoveProperty(const char* name)
{
    return Tell("removeAttribute", name);
}

HRESULT CPageObject::SetBoolProperty(const char* name, int value)
{
    return SetIntProperty(name, value);
}

HRESULT CPageObject::SetIntProperty(const char* name, int value)
{
    return Tell("setAttribute", name, value);
}

HRESULT CPageObject::SetStringProperty(const char* name, const wchar_t* text)
{
    // Null takes the attribute away, whereas a text of no characters sets it to an empty value.
    return text ? Tell("setAttribute", name, text) : RemoveProperty(name);
}

HRESULT CPageObject::GetText(cf::IValueObject** out)
{
    return Ask("getText", out);
}

HRESULT CPageObject::SetContent(const wchar_t* text)
{
    return Tell("setText", text);
}

HRESULT CPageObject::SetText(const wchar_t* text, int length)
{
    // A negative length means that the text ends at its terminator: L"abc" with -1 sets "abc",
    // with 2 it sets "ab".
    return !text || length < 0 ? SetContent(text) : Tell("setText", std::wstring_view(text, length));
}

HRESULT CPageObject::SetInnerHtml(const char* utf8, size_t length)
{
    // A null pointer counts as empty whatever length comes with it.
    return Tell("setHtml", std::string_view(utf8, utf8 ? length : 0));
}

HRESULT CPageObject::AppendHtml(const char* utf8, size_t length)
{
    return Tell("appendHtml", std::string_view(utf8, utf8 ? length : 0));
}

HRESULT CPageObject::GetState(UINT* state)
{
    return Ask("getState", state);
}

HRESULT CPageObject::ChangeState(UINT set, UINT clear)
{
    return Tell("changeState", set, clear);
}

HRESULT CPageObject::GetIntValue(int* value)
{
    return Ask("intValue", value);
}

HRESULT CPageObject::SetValue(const JsonRecord& value)
{
    return Tell("setValue", ReadRecord(value));
}

HRESULT CPageObject::GetRect(RECT* rect)
{
    return Ask("windowRect", rect);
}

HRESULT CPageObject::GetHwnd(HWND* window)
{
    // Once the window has gone, the caller gets null together with HTMLERR_PAGE_GONE.
    RETURN_HR_IF(E_POINTER, !window);
    *window = m_spChannel->Window();
    return *window ? S_OK : HTMLERR_PAGE_GONE;
}

HRESULT CPageObject::Refresh()
{
    return Tell("refresh");
}

HRESULT CPageObject::RunScript(const char* name)
{
    // The empty record reads as null, so the function is called without parameters.
    return CallScript(name, {}, true);
}

HRESULT CPageObject::CallScript(const char* name, const JsonRecord& arguments, bool spread)
{
    RETURN_HR_IF(E_INVALIDARG, !name);
    return Guarded([&] {
        Json nothing;
        // Asked and not told, so that the call returns after the page has answered and a failure
        // reaches the caller, though the value is dropped.
        return m_spChannel->Ask("call", m_eElement, {name, ArgumentList(arguments, spread)}, nothing);
    });
}

HRESULT CPageObject::CallScriptResult(const char* name, const JsonRecord& arguments, bool spread, JsonRecord& result)
{
    RETURN_HR_IF(E_INVALIDARG, !name);
    return Guarded([&] {
        // A handler that runs during the wait may release this object.
        const auto channel = m_spChannel;
        Json answer;
        // Nothing after this call may use a member, as the object may be gone by then.
        const HRESULT outcome = channel->AskQuestion(m_eElement, name, ArgumentList(arguments, spread), answer);
        RETURN_IF_FAILED_EXPECTED(outcome);
        WriteRecord(result, std::move(answer));
        // Passes on S_FALSE as well, which tells an unanswered question from a page function that
        // really returned false.
        return outcome;
    });
}
