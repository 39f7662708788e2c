#include "module/features/FeatureEventSink.h"

CFeatureEventSink::Request CFeatureEventSink::Add(FeatureCallback completion)
{
    auto request = std::make_shared<CFeatureChangeEvent>();
    request->completion = std::move(completion);

    const cf::CSyncLock lock(m_lock);
    return m_pending.emplace_back(std::move(request));
}

void CFeatureEventSink::Remove(const Request& request) noexcept
{
    cf::CSyncLock lock(m_lock);
    const bool wasPending = std::erase(m_pending, request) != 0;
    lock.Unlock();

    if (!wasPending)
        request->completed.Wait();
}

HRESULT CFeatureEventSink::OnFeatureNotification(const GUID& featureId, cf::IKeyValueCollection* data,
                                                 cf::IObject* result)
{
    const GUID requestId = CProperties(data).GetOrDefault(FEATUREDATA_REQUESTID);
    if (requestId == NULL_ID)
        return S_OK;

    if (const Request request = Take(requestId))
    {
        Guarded([&] { request->completion(featureId, data, result); });
        request->completed.Set();
    }
    else
        TraceVerbose(L"Nobody here waits for the command that has finished");
    return S_OK;
}

CFeatureEventSink::Request CFeatureEventSink::Take(const GUID& requestId) noexcept
{
    const cf::CSyncLock lock(m_lock);
    const auto found = std::ranges::find(m_pending, requestId, &CFeatureChangeEvent::requestId);
    if (found == m_pending.end())
        return nullptr;

    Request request = std::move(*found);
    m_pending.erase(found);
    return request;
}
