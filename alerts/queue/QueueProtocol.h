#pragma once

#include "alerts/notify/NotifyProperties.h"
#include "module/Desktop.h"

#include <cf/Ipc.h>
#include <cf/Text.h>

// What the queue's clients and its server say to each other. The keys of an event are in NotifyProperties.h.

inline constexpr GUID QueueMsgAdd = "{13D508B3-2517-490C-9AD6-D1CAB2A1F5D9}"_guid;
inline constexpr GUID QueueMsgUpdate = "{D1A38970-F7C3-4966-8848-9BB420BACB09}"_guid;
inline constexpr GUID QueueMsgRemove = "{4BAC894F-EC6F-429E-A9EC-0A2848B8A923}"_guid;
inline constexpr GUID QueueEventChannel = "{FAEC2D3F-81E5-4601-B95F-725399DEBAEB}"_guid;

inline constexpr Property<HRESULT> QUEUEKEY_RESULT = cf::IPCKEY_RESULT;
inline constexpr Property<GUID> QUEUEKEY_ALERTID{2001};
inline constexpr Property<Ref<cf::IObject>> QUEUEKEY_ALERTOBJECT{2004};

inline CStringW BuildSessionChannelName()
{
    return Formatted(L"%s\\SessionID_%d", L"ToasterNotify", GetCurrentSessionId());
}

// The last event of an alert.
inline CProperties MakeEndedEvent(const GUID& alertId)
{
    const CProperties event = CProperties::Create();
    event.Set(QUEUEKEY_EVENTALERTID, alertId);
    event.Set(QUEUEKEY_EVENTTYPE, NotifyEvent::Ended);
    return event;
}
