#include "CrvHtmlEventMap.h"

#include <cf/Guard.h>

namespace
{
// The engine may add this bit to an event's id; entries are registered without it.
constexpr UINT EVENTID_PHASE_BIT = 0x8000;
} // namespace

HRESULT CHtmlEventDispatcher::BuildHandlerMaps()
{
    return Guarded([&] {
        BuildEventMap();
        BuildCallbackMap();
        return S_OK;
    });
}

void CHtmlEventDispatcher::ClearHandlerMaps() noexcept
{
    m_eventMap.clear();
    m_callbackMap.clear();
}

void CHtmlEventDispatcher::AddEventHandler(UINT eventId, const wchar_t* elementId, ElementHandler handler, UINT flags)
{
    m_eventMap[{eventId, elementId ? elementId : ANY_ELEMENT}] = {std::move(handler), flags};
}

void CHtmlEventDispatcher::AddScriptCallback(const char* name, ScriptCallback callback)
{
    m_callbackMap[name] = std::move(callback);
}

HRESULT CHtmlEventDispatcher::OnElementEvent(IHtmlPage* page, IHtmlPageObject* element, IHtmlEvent* event,
                                             bool* handled)
{
    RETURN_HR_IF(E_POINTER, !event || !handled);
    const ElementEvent arguments{page, element, event, *handled};
    const HRESULT result = DispatchElementEvent(event->GetEventId(), ANY_ELEMENT, arguments);
    return *handled ? result : DispatchElementEvent(event->GetEventId(), event->GetElementId(), arguments);
}

HRESULT CHtmlEventDispatcher::DispatchElementEvent(UINT eventId, const wchar_t* elementId, const ElementEvent& event)
{
    return Guarded([&] {
        const auto found = elementId ? m_eventMap.find({eventId & ~EVENTID_PHASE_BIT, elementId}) : m_eventMap.end();
        if (found == m_eventMap.end())
            return S_FALSE;

        // A copy, because the handler may end the window, which empties the map.
        const auto [handler, flags] = found->second;
        if (!handler || (event.event->IsSuppressed() && !(flags & HTMLHANDLER_SUPPRESSED)))
            return S_FALSE;

        event.handled = true;
        return handler(event);
    });
}

HRESULT CHtmlEventDispatcher::OnScriptCallback(IHtmlPage*, IHtmlScriptCall* call, bool* handled)
{
    RETURN_HR_IF(E_POINTER, !call || !handled);
    return Guarded([&] {
        const auto found = call->GetName() ? m_callbackMap.find(call->GetName()) : m_callbackMap.end();
        if (found == m_callbackMap.end())
            return S_OK;

        *handled = true;
        const ScriptCallback callback = found->second;
        const std::span records(call->GetArguments(), call->GetArgumentCount());
        ScriptCall arguments{std::vector<json::value>(records.begin(), records.end()), {}, *handled};

        const HRESULT result = callback(arguments);
        arguments.result.CopyTo(call->GetResult());
        return result;
    });
}
