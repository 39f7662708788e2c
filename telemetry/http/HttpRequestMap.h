#pragma once

#include "HttpRequest.h"

#include <map>

// The open requests of one client, by their handles. Any thread may use it.
class CHttpRequestMap
{
public:
    void Add(std::unique_ptr<CHttpRequestContext> request);

    // Nothing for a handle that is not here.
    std::optional<CStringW> IdOf(HINTERNET request) const;
    bool Contains(HINTERNET request) const noexcept;

    // S_FALSE for a handle that is not here or is closed already.
    HRESULT Close(HINTERNET request) noexcept;
    void CloseAll() noexcept;

private:
    cf::CCriticalSection m_lock;
    std::map<HINTERNET, std::unique_ptr<CHttpRequestContext>> m_requests;

    // Their handles would not close, so WinHTTP may still call back with them.
    std::multimap<HINTERNET, std::unique_ptr<CHttpRequestContext>> m_abandoned;
};
