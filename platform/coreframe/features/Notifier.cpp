#include "Notifier.h"

#include "Commands.h"

namespace cf::features
{
CNotifier::CNotifier(CFeatureStore store) : m_store(std::move(store)), m_announced(m_store.Read()) {}

DWORD CNotifier::Register(Ref<IFeatureCallback> callback)
{
    const auto registration = std::make_shared<Registration>();
    registration->callback = std::move(callback);
    return Locked([&] { return m_registrations.emplace(++m_nLastCookie, registration).first->first; });
}

bool CNotifier::Unregister(DWORD cookie)
{
    const auto removed = Locked([&] { return m_registrations.extract(cookie); });
    if (!removed)
        return false;

    const CSyncLock afterTheCall(removed.mapped()->calling);
    removed.mapped()->callback.Reset();
    return true;
}

void CNotifier::Request(const GUID& requestId, CProperties arguments)
{
    Locked([&] { m_requests.push_back({requestId, std::move(arguments)}); });
    m_requested.Set();
}

HRESULT CNotifier::Serve(const CEvent& stop)
{
    const CEvent changed(EventReset::Automatic);
    const HANDLE events[] = {stop.Handle(), changed.Handle(), m_requested.Handle()};
    while (!stop.IsSet())
    {
        // The watch is set before the store is read, so that no change falls between the two. The event is cleared
        // before the watch is set: a watch fires only once, and a change that came just after it was set must still
        // wake the next wait, or the changes after it would go unheard.
        changed.Reset();
        Ref<IObject> watch;
        TraceIfFailed(m_store.Watch(changed.Handle(), watch));
        Guarded([&] { AnnounceChanges(); });
        Guarded([&] { AnswerRequests(); });
        RETURN_LAST_ERROR_IF(WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) == WAIT_FAILED);
    }
    return S_OK;
}

void CNotifier::AnnounceChanges()
{
    const FeatureData before = std::exchange(m_announced, m_store.Read());
    if (before == m_announced)
        return;

    const auto data = CProperties::Create();
    data.Set(FEATUREDATA_SETTINGSCHANGED,
             before.settings != m_announced.settings || before.settingsStamp != m_announced.settingsStamp);
    Announce(data, nullptr);
}

void CNotifier::AnswerRequests()
{
    for (const PendingRequest& request : Locked([&] { return std::exchange(m_requests, {}); }))
    {
        CProperties result;
        const auto data = CProperties::Create();
        data.Set(FEATUREDATA_REQUESTID, request.id);
        data.Set(FEATUREDATA_STATUS,
                 Guarded(E_FAIL, [&] { return AnswerRequest(m_store.Feature(), request.arguments, result); }));
        Announce(data, result.Collection());
    }
}

void CNotifier::Announce(const CProperties& data, IObject* result)
{
    data.Set(FEATUREDATA_ID, m_store.Feature().id);
    for (const auto& [cookie, registration] : Locked([&] { return m_registrations; }))
    {
        const CSyncLock calling(registration->calling);
        if (const auto callback = registration->callback)
            callback->OnFeatureNotification(m_store.Feature().id, data.Collection(), result);
    }
}
} // namespace cf::features
