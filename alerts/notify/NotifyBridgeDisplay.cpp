#include "alerts/notify/NotifyBridgeImpl.h"
#include "alerts/notify/NotifyBridgeToast.h"
#include "module/NotificationConfig.h"

namespace
{
// For a window that opens just as its alert leaves the queue.
constexpr DWORD CLOSING_TIMEOUT_MS = 100;
} // namespace

NotifyStatus CNotifyBridgeImpl::DisplayWithEvent(uint64_t toastParameter, HANDLE event)
{
    m_hCallerEvent = event;
    return Display(toastParameter);
}

NotifyStatus CNotifyBridgeImpl::Display(uint64_t toastParameter)
{
    return Guarded(NotifyStatus::Failed, [&] {
        if (const auto status = DisplayAsToast(toastParameter))
            return *status;
        return RefuseByPriority() ? NotifyStatus::Refused : DisplayThroughQueue();
    });
}

// Nothing when the notification belongs in a window. For the producer a toast ends as soon as it is handed over.
std::optional<NotifyStatus> CNotifyBridgeImpl::DisplayAsToast(uint64_t parameter)
{
    const auto status = SendAsToast(*m_spAlert, m_spSink, parameter);
    if (status == NotifyStatus::Done)
        PulseCallerEvent();
    return status;
}

bool CNotifyBridgeImpl::RefuseByPriority()
{
    DWORD priority = 0;
    const bool isRefused = SUCCEEDED(m_spAlert->GetOptionDword(ALERTOPT_PRIORITY.id, &priority)) &&
                           IsBelowPriorityFloor(NotificationSetting::NotificationFloor, priority);
    if (isRefused)
        PulseCallerEvent();
    return isRefused;
}

NotifyStatus CNotifyBridgeImpl::DisplayThroughQueue()
{
    std::shared_ptr<cf::CEvent> ended;
    const HRESULT result = Post(ended);
    if (FAILED(result))
        return NotifyStatus::Failed;

    if (result == S_FALSE)
        m_data.Set(NOTIFYDATA_OUTCOME, NOTIFYOUTCOME_HELD);
    else if (ended && cf::CWaiter::Wait({ended->Handle()}) != WAIT_OBJECT_0)
        return NotifyStatus::Failed;
    return NotifyStatus::Done;
}

// S_FALSE when the queue is on hold. Each post has an event of its own, which a later one cannot reset. It is noted
// before the queue is asked, as the alert's first events, its end among them, may come before the queue's answer.
HRESULT CNotifyBridgeImpl::Post(std::shared_ptr<cf::CEvent>& ended)
{
    const cf::CSyncLock requests(m_requestLock);
    const std::shared_ptr<Posted> posted = BeginPost();
    RETURN_HR_IF(Win32Result(ERROR_BUSY), !posted);
    ended = posted->ended;

    GUID id{};
    const HRESULT result = Enqueue(id);
    SettlePost(posted, result == S_OK ? std::optional(id) : std::nullopt);
    return result;
}

// Null while another post has not ended.
std::shared_ptr<CNotifyBridgeImpl::Posted> CNotifyBridgeImpl::BeginPost()
{
    const cf::CSyncLock lock(m_lock);
    if (m_spPosted)
        return nullptr;

    m_spPosted = std::make_shared<Posted>(Posted{.ended = m_bWait ? std::make_shared<cf::CEvent>() : nullptr});
    UndoClose();
    m_data.Remove(NOTIFYDATA_OUTCOME);
    return m_spPosted;
}

// The post stays when the queue has accepted it, unless its end has come first.
void CNotifyBridgeImpl::SettlePost(const std::shared_ptr<Posted>& posted, std::optional<GUID> id)
{
    const cf::CSyncLock lock(m_lock);
    if (m_spPosted != posted)
        return;
    if (id)
        posted->id = *id;
    else
        m_spPosted.reset();
}

// The client drops its listener when it finds that the notification process has died.
HRESULT CNotifyBridgeImpl::Enqueue(GUID& id)
{
    const Ref<IPopupAlert> alert = m_spAlert;
    if (const HRESULT result = m_spClient->EnqueueAlert(alert.Get(), &id); SUCCEEDED(result))
        return result;

    RETURN_IF_FAILED(m_spClient->AddQueueListener(ListenerId()));
    return TraceIfFailed(m_spClient->EnqueueAlert(alert.Get(), &id));
}

HRESULT CNotifyBridgeImpl::DisplayDirect()
{
    return Guarded([&] {
        RETURN_HR_IF_EXPECTED(E_ABORT, RefuseByPriority());
        m_data.Set(NOTIFYPROP_POLLOTHERWINDOW, true);
        UndoClose();

        m_bDirect = true;
        const ScopeExit leave([&] { m_bDirect = false; });
        return m_spAlert->Display(m_data.Collection());
    });
}

NotifyStatus CNotifyBridgeImpl::Close()
{
    const cf::CSyncLock requests(m_requestLock);
    const cf::CSyncLock lock(m_lock);
    const bool isWaiting = m_spPosted && !m_spPosted->isShown && !m_bDirect;
    m_spAlert->SetDismiss(true);
    if (!isWaiting)
    {
        PushUpdate();
        return NotifyStatus::Done;
    }

    if (!m_nTimeoutBeforeClose)
        m_nTimeoutBeforeClose = GetTimeout();
    SetTimeout(CLOSING_TIMEOUT_MS);
    return SUCCEEDED(m_spClient->RemoveAlert(m_spPosted->id)) ? NotifyStatus::Done : NotifyStatus::Failed;
}

// What Close did to the alert must not cut its next display short.
void CNotifyBridgeImpl::UndoClose()
{
    const cf::CSyncLock lock(m_lock);
    m_spAlert->SetDismiss(false);
    if (const auto timeout = std::exchange(m_nTimeoutBeforeClose, {}); timeout && GetTimeout() == CLOSING_TIMEOUT_MS)
        m_spAlert->SetTimeout(*timeout);
}

HRESULT CNotifyBridgeImpl::OnClosed()
{
    cf::CSyncLock lock(m_lock);
    if (m_spPosted)
        m_spPosted->isShown = true;
    lock.Unlock();

    PulseCallerEvent();
    return S_OK;
}

// The caller's event comes first: a Display that has returned may close it.
HRESULT CNotifyBridgeImpl::OnFinished()
{
    cf::CSyncLock lock(m_lock);
    const std::shared_ptr<Posted> finished = std::exchange(m_spPosted, nullptr);
    lock.Unlock();

    PulseCallerEvent();
    if (finished && finished->ended)
        finished->ended->Set();
    return S_OK;
}

void CNotifyBridgeImpl::PulseCallerEvent() const noexcept
{
    if (const HANDLE event = m_hCallerEvent; event && event != INVALID_HANDLE_VALUE)
        PulseEvent(event);
}
