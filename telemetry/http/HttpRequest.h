#pragma once

#include "PinCheck.h"
#include "WinHttpApi.h"

#include <cf/Sync.h>

// Owns one request's handle and runs its pin checks. WinHTTP calls back on the thread that sends or receives.
class CHttpRequestContext
{
public:
    // `completion` is set when the client is going away.
    CHttpRequestContext(CWinHttp& winHttp, const cf::CEvent& completion, CStringW id) noexcept
        : m_winHttp(winHttp), m_completion(completion), m_sId(std::move(id))
    {
    }
    ~CHttpRequestContext() { Close(); }

    CHttpRequestContext(const CHttpRequestContext&) = delete;
    CHttpRequestContext& operator=(const CHttpRequestContext&) = delete;

    HRESULT Open(HINTERNET connection, const HttpTarget& target);
    // Even a request whose first host goes unchecked is watched: a redirect may take it to a pinned host.
    HRESULT EnablePinChecks(bool skipFirstHost);
    HRESULT Send();

    // S_FALSE when it is closed already, as it is after a refused certificate. It is never tried twice.
    HRESULT Close() noexcept;

    HINTERNET Handle() const { return m_hRequest; }
    const CStringW& Id() const { return m_sId; }

private:
    static void CALLBACK OnStatus(HINTERNET request, DWORD_PTR context, DWORD status, void* info, DWORD size);

    void OnSendingRequest();
    bool IsSecure() const;
    void OnRedirect(const wchar_t* url);
    void OnSecureFailure(DWORD flags);

    CWinHttp& m_winHttp;
    const cf::CEvent& m_completion;
    const CStringW m_sId;
    HINTERNET m_hRequest = nullptr;
    bool m_bClosed = true;
    bool m_bSecureHop = false; // asked for over TLS: what a hop that cannot tell its security flags is taken as
    bool m_bSkipPinCheck = false;
    CStringW m_sServerIp;
};
