#pragma once

#include "alerts/queue/QueueProtocol.h"

#include <cf/CountedObject.h>

// An alert that the queue has accepted. It stands between the alert and its event sink, and sees to it that the
// producer hears of the end exactly once: from the window, or from End when no window tells.
class CNotificationQueueItem final : public CCountedObjectBase
{
public:
    CNotificationQueueItem(const GUID& id, Ref<IPopupAlert> alert);
    ~CNotificationQueueItem() override;

    const GUID& GetId() const noexcept { return m_id; }
    const Ref<IPopupAlert>& GetAlert() const noexcept { return m_spAlert; }

    // Call it outside the queue's lock.
    void End() const noexcept;

private:
    class CEventGate;

    const GUID m_id;
    const Ref<IPopupAlert> m_spAlert;
    Ref<CEventGate> m_spGate;
};
