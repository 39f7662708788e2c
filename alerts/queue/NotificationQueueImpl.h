#pragma once

#include "alerts/queue/NotificationQueueItem.h"
#include "alerts/queue/SecurityNotification.h"
#include "module/features/FeatureWrapper.h"

#include <list>
#include <map>

// A session's notifications in the order of their arrival. IPC threads feed it; its worker shows them one at a time,
// and keeps the queue alive while it runs. The lock is never held while an alert is shown, merged or ended.
class CNotificationQueueImpl final : public CCountedObjectBase
{
public:
    HRESULT Start();

    // S_FALSE during a hold: the alert is dropped without an event. Any other that is accepted ends with one.
    HRESULT Enqueue(const GUID& id, const Ref<IPopupAlert>& alert);
    HRESULT Update(const GUID& id, const Ref<IPopupAlert>& newAlert);

    // A window that is already open stays.
    void Remove(const GUID& id);

    // No further notification is accepted or shown.
    void RequestStop() const noexcept { m_worker.RequestStop(); }

    // Ends the window on screen too, and waits for the threads.
    void Shutdown() noexcept;

private:
    using Item = Ref<CNotificationQueueItem>;
    using Items = std::list<Item>;

    void Run(const cf::CEvent& stop);
    void InitHoldFeature(const cf::CEvent& stop);
    bool IsQueueHeld();
    void ProcessFront();
    Item ClaimFront();
    void OnHoldStateChanged();
    void StopAccepting() noexcept;

    Item Find(const GUID& id) const;
    Item Take(const GUID& id) noexcept;
    Items TakeAll() noexcept;

    cf::CCriticalSection m_lock;
    Items m_items;
    std::map<GUID, Items::iterator, cf::GuidLess> m_index;
    Item m_spShowing; // which stays at the front unless it is removed
    DWORD m_nWorkerId = 0;
    bool m_bSuppressed = false;

    cf::CEvent m_itemsQueued;
    cf::CEvent m_holdKnown;
    cf::CEvent m_holdChanged{cf::EventReset::Automatic};
    CFeatureWrapper m_holdFeature;

    CSecurityNotification m_summary;
    cf::CThread m_worker;
};
