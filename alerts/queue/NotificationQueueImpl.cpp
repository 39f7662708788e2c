#include "alerts/queue/NotificationQueueImpl.h"

#include "SafeStringLoader.h"
#include "alerts/notify/NotifyAlert.h"
#include "module/features/FeatureManager.h"
#include "strings/QueueStrings.h"

#include <cf/ErrorReport.h>

namespace
{
enum WakeReason : DWORD
{
    WAKE_STOP = WAIT_OBJECT_0,
    WAKE_ITEMS,
    WAKE_HOLD,
};

void EndAll(const std::list<Ref<CNotificationQueueItem>>& items) noexcept
{
    for (const auto& item : items)
        item->End();
}
} // namespace

HRESULT CNotificationQueueImpl::Start()
{
    const auto run = [self = Ref(this)](const cf::CEvent& stop) { self->Run(stop); };
    return SUCCEEDED(m_worker.Start(run, cf::Apartment::SingleThreaded)) ? S_OK : E_UNEXPECTED;
}

void CNotificationQueueImpl::Shutdown() noexcept
{
    RequestStop();

    // WM_QUIT ends the alert's message loop whatever its page does, even one that has yet to begin.
    cf::CSyncLock lock(m_lock);
    if (m_spShowing)
        PostThreadMessageW(m_nWorkerId, WM_QUIT, 0, 0);
    lock.Unlock();

    if (m_worker.Stop())
        m_summary.WaitForEnd();
}

HRESULT CNotificationQueueImpl::Enqueue(const GUID& id, const Ref<IPopupAlert>& alert)
{
    Items arrival = {MakeObject<CNotificationQueueItem>(id, alert)};
    m_holdKnown.Wait();

    const cf::CSyncLock lock(m_lock);
    RETURN_HR_IF(E_UNEXPECTED, m_worker.IsStopRequested());
    RETURN_HR_IF(E_FAIL, m_index.contains(id));
    if (IsQueueHeld())
    {
        m_bSuppressed = true;
        return S_FALSE;
    }

    m_index.emplace(id, arrival.begin());
    m_items.splice(m_items.end(), arrival);
    m_itemsQueued.Set();
    return S_OK;
}

HRESULT CNotificationQueueImpl::Update(const GUID& id, const Ref<IPopupAlert>& newAlert)
{
    const Item item = Find(id);
    RETURN_HR_IF_EXPECTED(HR_FILE_NOT_FOUND, !item);

    const auto merge = item->GetAlert().As<IAlertDataMerge>();
    RETURN_HR_IF(E_NOINTERFACE, !merge);
    return merge->Merge(newAlert.Get()) ? newAlert->SetCollection(nullptr) : E_FAIL;
}

void CNotificationQueueImpl::Remove(const GUID& id)
{
    cf::CSyncLock lock(m_lock);
    const Item item = Take(id);
    const bool wasWaiting = item && item != m_spShowing;
    lock.Unlock();

    if (wasWaiting)
        item->End();
}

void CNotificationQueueImpl::Run(const cf::CEvent& stop)
{
    const ScopeExit leave([&] { StopAccepting(); });
    InitHoldFeature(stop);

    for (;;)
    {
        switch (cf::CWaiter::Wait({stop.Handle(), m_itemsQueued.Handle(), m_holdChanged.Handle()}))
        {
        case WAKE_ITEMS:
            Guarded([&] { ProcessFront(); });
            break;
        case WAKE_HOLD:
            Guarded([&] { OnHoldStateChanged(); });
            break;
        case WAKE_STOP:
        default:
            return;
        }
    }
}

void CNotificationQueueImpl::StopAccepting() noexcept
{
    RequestStop();
    m_holdFeature.Uninitialize();
    EndAll(TakeAll());
}

// Without the feature, nothing is ever held.
void CNotificationQueueImpl::InitHoldFeature(const cf::CEvent& stop)
{
    const ScopeExit known([&] { m_holdKnown.Set(); });
    PrepareFeatureManager(stop.Handle());
    if (FAILED(TraceIfFailed(LoadFeatureById(FEATURE_NotificationHold, m_holdFeature))))
        return;

    ReportIfFailed(m_holdFeature.RegisterChangeCallback([this](const GUID&, const CProperties& data, cf::IObject*) {
        if (IsFeatureDataFlagged(data))
            m_holdChanged.Set();
        return S_OK;
    }));
}

bool CNotificationQueueImpl::IsQueueHeld()
{
    CProperties settings;
    return m_holdFeature.IsInitialized() && SUCCEEDED(m_holdFeature.GetSettings(settings)) &&
           settings.GetOrDefault(HOLDSETTING_ACTIVE) && settings.GetOrDefault(HOLDSETTING_NOTIFICATIONS);
}

void CNotificationQueueImpl::ProcessFront()
{
    const Item item = ClaimFront();
    if (!item)
        return;

    ReportIfFailed(item->GetAlert()->Display(nullptr));

    cf::CSyncLock lock(m_lock);
    if (Find(item->GetId()) == item)
        Take(item->GetId());
    m_spShowing.Reset();
    lock.Unlock();

    item->End();
}

// Null when there is nothing to show. A hold drops all that waits.
CNotificationQueueImpl::Item CNotificationQueueImpl::ClaimFront()
{
    cf::CSyncLock lock(m_lock);
    if (m_items.empty() || m_worker.IsStopRequested())
        return nullptr;

    if (IsQueueHeld())
    {
        m_bSuppressed = true;
        const Items dropped = TakeAll();
        lock.Unlock();
        EndAll(dropped);
        return nullptr;
    }

    m_nWorkerId = GetCurrentThreadId();
    return m_spShowing = m_items.front();
}

// What waits when a hold begins is dropped by ClaimFront, which the worker always comes to first.
void CNotificationQueueImpl::OnHoldStateChanged()
{
    const cf::CSyncLock lock(m_lock);
    if (!m_bSuppressed || IsQueueHeld() || m_worker.IsStopRequested())
        return;

    m_summary.Show(SafeLoadStringById(IDS_HELD_SUMMARY));
    m_bSuppressed = false;
}

CNotificationQueueImpl::Item CNotificationQueueImpl::Find(const GUID& id) const
{
    const cf::CSyncLock lock(m_lock);
    const auto found = m_index.find(id);
    return found == m_index.end() ? nullptr : *found->second;
}

CNotificationQueueImpl::Item CNotificationQueueImpl::Take(const GUID& id) noexcept
{
    const cf::CSyncLock lock(m_lock);
    const auto entry = m_index.extract(id);
    if (!entry)
        return nullptr;

    const Item item = *entry.mapped();
    m_items.erase(entry.mapped());
    if (m_items.empty())
        m_itemsQueued.Reset();
    return item;
}

CNotificationQueueImpl::Items CNotificationQueueImpl::TakeAll() noexcept
{
    const cf::CSyncLock lock(m_lock);
    m_index.clear();
    m_itemsQueued.Reset();
    return std::exchange(m_items, {});
}
