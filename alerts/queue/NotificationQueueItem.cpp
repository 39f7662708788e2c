#include "alerts/queue/NotificationQueueItem.h"

#include "alerts/notify/NotifyAlert.h"

#include <atlexcept.h>

// Apart from the item, because the alert and its document hold on to their sink.
class CNotificationQueueItem::CEventGate final : public CCountedObject<IAlertResponseSink>
{
public:
    CEventGate(const GUID& id, IQueuedAlert& alert) : m_endedEvent(MakeEndedEvent(id))
    {
        Ref<cf::IValueObject> source;
        if (const HRESULT result = alert.GetSource(&source); FAILED(result))
            AtlThrow(result);
        m_endedEvent.Set(QUEUEKEY_EVENTTARGET, source->GetText());
        alert.GetEventSink(&m_spSink);
    }

    HRESULT OnResponse(cf::IKeyValueCollection* event) override
    {
        if (CProperties(event).Get(QUEUEKEY_EVENTTYPE) == NotifyEvent::Ended)
            return End();
        return m_bEnded ? S_FALSE : Forward(event);
    }

    HRESULT End() noexcept { return m_bEnded.exchange(true) ? S_FALSE : Forward(m_endedEvent.Collection()); }

private:
    HRESULT Forward(cf::IKeyValueCollection* event) const noexcept
    {
        return m_spSink ? m_spSink->OnResponse(event) : S_FALSE;
    }

    // Made in advance: the end must go out even when memory has run short.
    const CProperties m_endedEvent;
    Ref<IAlertResponseSink> m_spSink;
    std::atomic<bool> m_bEnded = false;
};

CNotificationQueueItem::CNotificationQueueItem(const GUID& id, Ref<IPopupAlert> alert)
    : m_id(id), m_spAlert(std::move(alert))
{
    if (const auto queued = m_spAlert.As<IQueuedAlert>())
    {
        m_spGate = MakeObject<CEventGate>(id, *queued);
        queued->SetEventSink(m_spGate.Get());
    }
}

CNotificationQueueItem::~CNotificationQueueItem() = default;

void CNotificationQueueItem::End() const noexcept
{
    if (m_spGate)
        m_spGate->End();
}
