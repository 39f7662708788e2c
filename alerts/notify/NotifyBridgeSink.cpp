#include "alerts/notify/NotifyBridgeSink.h"

namespace
{
CallbackId CallbackFor(NotifyResultKind kind) noexcept
{
    switch (kind)
    {
    case NotifyResultKind::CloseButton:
        return CallbackId::SecondLink;
    case NotifyResultKind::HelpLink:
        return CallbackId::HelpLink;
    case NotifyResultKind::Element:
        return CallbackId::Element;
    case NotifyResultKind::Unassigned:
        return CallbackId::Unassigned;
    }
    return CallbackId::FirstLink;
}
} // namespace

void CNotifyBridgeSink::SetOwner(CCountedObjectBase* owner) noexcept
{
    const cf::CSyncLock lock(m_lock);
    m_pOwner = owner;
}

HRESULT CNotifyBridgeSink::RegisterCallback(CallbackId id, Ref<INotifyCallback> callback) noexcept
{
    return Guarded([&] {
        RETURN_HR_IF(E_INVALIDARG, !callback);
        const cf::CSyncLock lock(m_lock);
        std::swap(m_callbacks[id], callback);
        return S_OK;
    });
}

void CNotifyBridgeSink::SetElementCallback(Ref<INotifyElementCallback> callback) noexcept
{
    const cf::CSyncLock lock(m_lock);
    if (callback)
        std::swap(m_spElementCallback, callback);
}

HRESULT CNotifyBridgeSink::OnResponse(cf::IKeyValueCollection* response)
{
    RETURN_HR_IF(E_INVALIDARG, !response);
    const Ref<INotifyBridgeOwner> owner = Owner();
    return owner ? Guarded(S_OK, [&] { return Dispatch(response, owner); }) : S_OK;
}

Ref<INotifyBridgeOwner> CNotifyBridgeSink::Owner() const noexcept
{
    cf::CSyncLock lock(m_lock);
    const auto owner = Ref<CCountedObjectBase>::Adopt(m_pOwner && m_pOwner->TryAddRef() ? m_pOwner : nullptr);
    lock.Unlock();
    return owner.As<INotifyBridgeOwner>();
}

HRESULT CNotifyBridgeSink::Dispatch(const CProperties& event, const Ref<INotifyBridgeOwner>& owner)
{
    if (const CStringW element = event.GetOrDefault(NOTIFYPROP_CLICKEDELEMENT); !element.IsEmpty())
    {
        ReportElement(element, event.GetOrDefault(NOTIFYPROP_CLICKEDSTATE));
        return S_OK;
    }

    const auto type = event.Get(QUEUEKEY_EVENTTYPE);
    RETURN_HR_IF(E_FAIL, !type);
    switch (*type)
    {
    case NotifyEvent::Ended:
        return owner->OnFinished();
    case NotifyEvent::Shown:
        return owner->OnClosed();
    case NotifyEvent::UserResult:
        ReportAction(event, owner.As<INotifyBridge>().Get());
        break;
    }
    return S_OK;
}

void CNotifyBridgeSink::ReportElement(const CStringW& element, DWORD state)
{
    cf::CSyncLock lock(m_lock);
    const Ref<INotifyElementCallback> callback = m_spElementCallback;
    lock.Unlock();

    if (callback)
        callback->OnElementEvent(element, state);
}

void CNotifyBridgeSink::ReportAction(const CProperties& event, INotifyBridge* bridge)
{
    cf::CSyncLock lock(m_lock);
    if (m_callbacks.empty())
        return;

    const auto own =
        m_callbacks.find(CallbackFor(event.Get(NOTIFYPROP_RESULTKIND).value_or(NotifyResultKind::CloseButton)));
    const Ref<INotifyCallback> callback = own != m_callbacks.end() ? own->second : m_callbacks.rbegin()->second;
    lock.Unlock();

    callback->OnNotifyAction(0, event.Get(NOTIFYPROP_RESULTCODE).value_or(NOTIFYRESULT_CLOSEBUTTON), bridge);
}
