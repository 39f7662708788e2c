#pragma once

#include "JsonValue.h"

#include <crv/HtmlPage.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Entries under this id see the events of every element, before the element's own entry does.
inline constexpr const wchar_t* ANY_ELEMENT = L"_no_id_";

// An entry with this flag also runs for the suppressed pass of an event.
inline constexpr UINT HTMLHANDLER_SUPPRESSED = 0x8000;

// `handled` starts true; a handler clears it to pass the event on.
struct ElementEvent
{
    IHtmlPage* page;
    IHtmlPageObject* element;
    IHtmlEvent* event;
    bool& handled;
};

struct ScriptCall
{
    std::vector<json::value> arguments;
    json::value result;
    bool& handled;

    // The empty value when the page passed fewer.
    json::value Argument(size_t index) const { return index < arguments.size() ? arguments[index] : json::value(); }
};

using ElementHandler = std::function<HRESULT(const ElementEvent&)>;
using ScriptCallback = std::function<HRESULT(ScriptCall&)>;

struct CrvHtmlEventMapEntry
{
    ElementHandler handler;
    UINT flags = 0;
};

// Routes a page's element events and script calls to a document's handlers, on the dialog's thread.
// No exception of a handler reaches the engine.
class CHtmlEventDispatcher
{
public:
    virtual HRESULT OnElementEvent(IHtmlPage* page, IHtmlPageObject* element, IHtmlEvent* event, bool* handled);
    virtual HRESULT OnScriptCallback(IHtmlPage* page, IHtmlScriptCall* call, bool* handled);

protected:
    ~CHtmlEventDispatcher() = default;

    // A document overrides these two to add its handlers.
    virtual void BuildEventMap() {}
    virtual void BuildCallbackMap() {}

    HRESULT BuildHandlerMaps();
    void ClearHandlerMaps() noexcept;

    // Ids and names are case-sensitive. Adding one a second time replaces the first.
    void AddEventHandler(UINT eventId, const wchar_t* elementId, ElementHandler handler, UINT flags = 0);
    void AddScriptCallback(const char* name, ScriptCallback callback);

    // A member `HRESULT OnHelp(const ElementEvent&)`, or one without the argument.
    template <class Document, class... Event>
    void AddEventHandler(UINT eventId, const wchar_t* elementId, HRESULT (Document::*handler)(Event...), UINT flags = 0)
    {
        AddEventHandler(eventId, elementId, Bound(handler), flags);
    }

    // A member `HRESULT OnCloseWindow(ScriptCall&)`, or one without the argument.
    template <class Document, class... Call>
    void AddScriptCallback(const char* name, HRESULT (Document::*callback)(Call...))
    {
        AddScriptCallback(name, Bound(callback));
    }

private:
    template <class Document, class... Parameter>
    auto Bound(HRESULT (Document::*member)(Parameter...))
    {
        return [document = static_cast<Document*>(this), member]([[maybe_unused]] auto& argument) {
            return (document->*member)(static_cast<Parameter>(argument)...);
        };
    }

    HRESULT DispatchElementEvent(UINT eventId, const wchar_t* elementId, const ElementEvent& event);

    std::map<std::pair<UINT, std::wstring>, CrvHtmlEventMapEntry> m_eventMap;
    std::map<std::string, ScriptCallback> m_callbackMap;
};
