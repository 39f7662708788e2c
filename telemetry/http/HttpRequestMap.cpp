/*
 * Owns the open requests of a client by handle, under one lock. Closing takes a request out of the
 * map first and then destroys it, unless its handle would not close.
 */
#include "HttpRequestMap.h"

void CHttpRequestMap::Add(std::unique_ptr<CHttpRequestContext> request)
{
    const cf::CSyncLock lock(m_lock);
    const HINTERNET handle = request->Handle();
    m_requests.insert_or_assign(handle, std::move(request));
}

std::optional<CStringW> CHttpRequestMap::IdOf(HINTERNET request) const
{
    const cf::CSyncLock lock(m_lock);
    const auto entry = m_requests.find(request);
    return entry == m_requests.end() ? std::nullopt : std::optional(entry->second->Id());
}

bool CHttpRequestMap::Contains(HINTERNET request) const noexcept
{
    const cf::CSyncLock lock(m_lock);
    return m_requests.contains(request);
}

HRESULT CHttpRequestMap::Close(HINTERNET request) noexcept
{
    const cf::CSyncLock lock(m_lock);
    auto entry = m_requests.extract(request);
    if (!entry)
        return S_FALSE;

    const HRESULT closed = entry.mapped()->Close();
    // Kept alive because the handle's callbacks carry a raw pointer to this context.
    if (FAILED(closed))
        m_abandoned.insert(std::move(entry));
    return closed;
}

void CHttpRequestMap::CloseAll() noexcept
{
    const cf::CSyncLock lock(m_lock);
    // Close takes the lock again, so it must be recursive. It removes the entry even on failure,
    // which ends the loop.
    while (!m_requests.empty())
        Close(m_requests.begin()->first);
}
