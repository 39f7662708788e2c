#include "alerts/queue/NotificationQueueClient.h"

#include "ObjectCreators.h"
#include "alerts/notify/NotifyWindow.h"
#include "module/IpcManager.h"

#include <cf/ErrorReport.h>
#include <crv/HtmlHostWindow.h>

#include <objbase.h>

namespace
{
constexpr GUID SUBSCRIPTIONS[] = {QueueEventChannel, cf::IPCEVENT_CONNECTIONLOST};

bool IsEngineWindow(HWND window) noexcept
{
    wchar_t className[MAX_PATH] = {};
    return GetClassNameW(window, className, std::size(className)) && wcscmp(className, HTML_WINDOW_CLASS) == 0;
}

HRESULT DeliverEvent(IPopupAlert* alert, const CProperties& event)
{
    RETURN_HR_IF(E_NOINTERFACE, !alert);
    Ref<IAlertResponseSink> sink;
    RETURN_IF_FAILED(alert->GetSink(&sink));
    if (sink)
        sink->OnResponse(event.Collection());
    return S_OK;
}
} // namespace

OBJRESULT CreateNotificationQueueClientObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CNotificationQueueClient>(iid, out, manager);
}

OBJRESULT CNotificationQueueClient::FinalConstruct()
{
    Ref<cf::IIpcManager> manager;
    RETURN_IF_FAILED(LoadIpcManager(manager));
    return SUCCEEDED(TraceIfFailed(manager->Connect(BuildSessionChannelName(), &m_spChannel))) ? OBJ_OK
                                                                                               : OBJERR_NOINTERFACE;
}

HRESULT CNotificationQueueClient::AddQueueListener(uint64_t listener)
{
    return Guarded([&] {
        const cf::CSyncLock lock(m_lock);
        if (std::ranges::find(m_listeners, listener) != m_listeners.end())
            return S_OK;

        // A listener that could hear nothing would wait for ever.
        m_listeners.push_back(listener);
        for (const GUID& event : SUBSCRIPTIONS)
        {
            if (const HRESULT result = TraceIfFailed(m_spChannel->Subscribe(event, this)); FAILED(result))
                return RemoveQueueListener(listener), result;
        }
        return S_OK;
    });
}

HRESULT CNotificationQueueClient::RemoveQueueListener(uint64_t listener)
{
    const cf::CSyncLock lock(m_lock);
    if (std::erase(m_listeners, listener) && m_listeners.empty())
    {
        for (const GUID& event : SUBSCRIPTIONS)
            TraceIfFailed(m_spChannel->Unsubscribe(event));
    }
    return S_OK;
}

bool CNotificationQueueClient::HasListener() const noexcept
{
    const cf::CSyncLock lock(m_lock);
    return !m_listeners.empty();
}

HRESULT CNotificationQueueClient::EnqueueAlert(cf::IObject* alert, GUID* id)
{
    return Guarded([&] {
        RETURN_HR_IF(E_POINTER, !id);
        RETURN_HR_IF(E_FAIL, !HasListener());
        Guarded([&] { DropListenerOfDeadWindow(); });
        RETURN_HR_IF(E_FAIL, !HasListener());
        REPORT_AND_RETURN_IF_FAILED(CoCreateGuid(id));

        // Its first event may overtake the reply.
        Remember(*id, alert);
        CProperties reply;
        const HRESULT result = SendQueueMessage(QueueMsgAdd, *id, alert, reply);
        return SettleEnqueue(*id, result, reply);
    });
}

// A record that outlived its window means that the notification process has died. The producer then listens afresh.
void CNotificationQueueClient::DropListenerOfDeadWindow()
{
    const CWindowRegistration registration = NotifyWindowRegistration();
    const std::optional<HWND> window = registration.Read();
    if (!window || IsEngineWindow(*window) || registration.Unregister(*window) != S_OK)
        return;

    const cf::CSyncLock lock(m_lock);
    if (!m_listeners.empty())
        RemoveQueueListener(m_listeners.front());
}

// Answers S_OK exactly when the alert's sink hears of its end.
HRESULT CNotificationQueueClient::SettleEnqueue(const GUID& id, HRESULT result, const CProperties& reply)
{
    SentAlerts::node_type forgotten;
    const cf::CSyncLock lock(m_lock);
    const auto sent = m_sent.find(id);
    if (sent == m_sent.end())
        return S_OK;

    sent->second.connection = reply.Get(cf::IPCKEY_CONNECTION);
    if (result == S_OK && sent->second.connection <= m_nLostConnection)
        result = Win32Result(ERROR_BROKEN_PIPE);
    if (result != S_OK)
        forgotten = m_sent.extract(sent);
    return result;
}

HRESULT CNotificationQueueClient::RemoveAlert(const GUID& id)
{
    return Guarded([&] {
        Remember(id, nullptr);
        CProperties reply;
        return SendQueueMessage(QueueMsgRemove, id, nullptr, reply);
    });
}

HRESULT CNotificationQueueClient::UpdateAlert(const GUID& id, cf::IObject* alert)
{
    RETURN_HR_IF(E_FAIL, !HasListener());
    bool isKnown = false;
    HasAlert(id, &isKnown);

    CProperties reply;
    return isKnown ? SendQueueMessage(QueueMsgUpdate, id, alert, reply) : S_OK;
}

HRESULT CNotificationQueueClient::HasAlert(const GUID& id, bool* out)
{
    RETURN_HR_IF(E_POINTER, !out);
    const cf::CSyncLock lock(m_lock);
    *out = m_sent.contains(id);
    return S_OK;
}

void CNotificationQueueClient::Remember(const GUID& id, cf::IObject* alert)
{
    const SentAlert sent{Ref(alert).As<IPopupAlert>()};
    const cf::CSyncLock lock(m_lock);
    m_sent.try_emplace(id, sent);
}

HRESULT CNotificationQueueClient::SendQueueMessage(const GUID& message, const GUID& id, cf::IObject* alert,
                                                   CProperties& reply) noexcept
{
    return Guarded([&] {
        const CProperties body = CProperties::Create();
        body.Set(QUEUEKEY_ALERTID, id);
        if (alert)
            body.Set(QUEUEKEY_ALERTOBJECT, alert);

        const HRESULT sent = TraceIfFailed(m_spChannel->Send(message, body.Collection(), reply.Put()));
        return reply.Get(QUEUEKEY_RESULT).value_or(sent);
    });
}

HRESULT CNotificationQueueClient::OnMessage(const GUID& id, const wchar_t*, cf::IObject* body)
{
    return Guarded([&] {
        RETURN_HR_IF(E_INVALIDARG, !body);
        const CProperties event = Ref(body).As<cf::IKeyValueCollection>();
        RETURN_HR_IF(E_NOINTERFACE, !event);

        if (id != cf::IPCEVENT_CONNECTIONLOST)
            return OnQueueEvent(event);
        OnConnectionLost(event.GetOrDefault(cf::IPCKEY_CONNECTION));
        return S_OK;
    });
}

// An alert is forgotten before its sink hears of the end, so that nothing can end it a second time.
HRESULT CNotificationQueueClient::OnQueueEvent(const CProperties& event)
{
    const auto type = event.Get(QUEUEKEY_EVENTTYPE);
    const auto id = event.Get(QUEUEKEY_EVENTALERTID);
    RETURN_HR_IF(E_FAIL, !type || !id);

    cf::CSyncLock lock(m_lock);
    const auto sent = m_sent.find(*id);
    if (sent == m_sent.end())
        return type == NotifyEvent::Ended ? HR_FILE_NOT_FOUND : S_FALSE;

    const Ref<IPopupAlert> alert = sent->second.alert;
    if (type == NotifyEvent::Ended)
        m_sent.erase(sent);
    lock.Unlock();

    return DeliverEvent(alert.Get(), event);
}

// Alerts that a new server has accepted meanwhile stay.
void CNotificationQueueClient::OnConnectionLost(uint64_t connection)
{
    cf::CSyncLock lock(m_lock);
    m_nLostConnection = connection;
    std::vector<GUID> orphans;
    for (const auto& [id, sent] : m_sent)
    {
        if (sent.connection && sent.connection <= connection)
            orphans.push_back(id);
    }
    lock.Unlock();

    for (const GUID& id : orphans)
        OnQueueEvent(MakeEndedEvent(id));
}
