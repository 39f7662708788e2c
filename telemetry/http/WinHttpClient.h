#pragma once

#include "HttpRequestMap.h"
#include "Proxy.h"

#include <cf/Values.h>

// Sends empty POST requests to one server, synchronously, through the user's proxy and with certificate pinning.
// Before Open and after Close, sending and closing give ERROR_NOT_READY.
class CWinHttpClient
{
public:
    explicit CWinHttpClient(CWinHttp& winHttp = CWinHttp::System()) : m_winHttp(winHttp) {}
    ~CWinHttpClient();

    // Opens the client for the server that the settings name.
    HRESULT Initialize() noexcept;

    // Closes whatever an earlier Open left.
    HRESULT Open(const HttpTarget& target) noexcept;
    HRESULT Close() noexcept;

    // The caller receives the response on the handle, reads it and closes it with CloseRequest.
    HRESULT SendRequest(HINTERNET& request) noexcept;
    HRESULT CloseRequest(HINTERNET request) noexcept;

    // The whole body, or a failure and nothing.
    HRESULT ReadResponse(HINTERNET request, cf::Bytes& body) const noexcept;

    // Null for a handle that is not one of this client's requests.
    HINTERNET FindRequest(HINTERNET request) const noexcept { return m_requests.Contains(request) ? request : nullptr; }
    std::optional<CStringW> GetRequestId(HINTERNET request) const { return m_requests.IdOf(request); }

    // By the settings as they are now.
    static HRESULT IsProxyConfigured(bool& configured) noexcept;

private:
    HRESULT OpenSession();
    void LoadProxySettings();
    HRESULT OpenRequest(std::unique_ptr<CHttpRequestContext>& out);
    void CloseHandles() noexcept;
    bool IsOpen() const noexcept { return m_hConnection != nullptr; }

    CWinHttp& m_winHttp;
    cf::CCriticalSection m_lock;
    cf::CEvent m_completion;

    HttpTarget m_target;
    ProxySettings m_proxy;
    bool m_bSkipPinCheck = false;
    CStringW m_sProductId;

    UniqueInternet m_hSession;
    UniqueInternet m_hConnection;
    CHttpRequestMap m_requests;
};
