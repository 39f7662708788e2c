#pragma once

#include "TelemetrySupport.h"

#include "telemetry/http/WinHttpApi.h"

#include <wincrypt.h>

#include <map>
#include <set>

// The real WinHTTP, with a record of what it was asked and of the handles that are open.
class CObservedWinHttp : public CWinHttp
{
public:
    HRESULT Open(const wchar_t* userAgent, HINTERNET& session) override;
    HRESULT Connect(HINTERNET session, const wchar_t* host, INTERNET_PORT port, HINTERNET& connection) override;
    HRESULT OpenRequest(HINTERNET connection, const wchar_t* verb, const wchar_t* path, DWORD flags,
                        HINTERNET& request) override;
    HRESULT Close(HINTERNET handle) override;
    HRESULT SetOption(HINTERNET handle, DWORD option, void* value, DWORD size) override;

    virtual ~CObservedWinHttp() { EXPECT_THAT(openHandles, testing::IsEmpty()); }

    std::set<HINTERNET> openHandles;
    std::vector<std::pair<DWORD, DWORD>> numericOptions;

    // Stands in for the client's 30 seconds.
    std::optional<DWORD> receiveTimeout;

    // As a Windows that knows only these protocols.
    DWORD knownProtocols = MAXDWORD;

private:
    HRESULT Track(HRESULT result, const HINTERNET& handle);
};

// Plays what Windows does and Wine does not: the notifications of a secure connection, a send that fails when its
// handle is closed in one of them, and proxies. Whatever is not cancelled goes in plain text to a loopback port.
class CWindowsReplay final : public CObservedWinHttp
{
public:
    // One server that a request meets; each after the first is reached by a redirect.
    struct Hop
    {
        CStringW url;
        PCCERT_CONTEXT certificate = nullptr;
        DWORD secureFailure = 0;
    };

    explicit CWindowsReplay(INTERNET_PORT loopbackPort, std::vector<Hop> route = {})
        : m_nPort(loopbackPort), m_route(std::move(route))
    {
    }

    HRESULT Connect(HINTERNET session, const wchar_t* host, INTERNET_PORT port, HINTERNET& connection) override;
    HRESULT OpenRequest(HINTERNET connection, const wchar_t* verb, const wchar_t* path, DWORD flags,
                        HINTERNET& request) override;
    HRESULT SetOption(HINTERNET handle, DWORD option, void* value, DWORD size) override;
    HRESULT QueryOption(HINTERNET handle, DWORD option, void* value, DWORD& size) override;
    HRESULT SetStatusCallback(HINTERNET handle, WINHTTP_STATUS_CALLBACK callback, DWORD notifications) override;
    HRESULT GetProxyForUrl(HINTERNET session, const wchar_t* url, WINHTTP_AUTOPROXY_OPTIONS options,
                           WINHTTP_PROXY_INFO& proxy) override;
    HRESULT SetCredentials(HINTERNET request, DWORD target, DWORD scheme, const wchar_t* userName,
                           const wchar_t* password) override;
    HRESULT SendRequest(HINTERNET request, DWORD_PTR context) override;

    // The lookups that find a proxy, as WINHTTP_AUTOPROXY_ flags.
    DWORD workingLookups = 0;
    HRESULT proxyResult = S_OK;
    DWORD hiddenOption = 0; // one that a request cannot tell

    Texts proxyCalls;
    DWORD requestFlags = 0;

private:
    bool IsSecure() const { return m_pHop->url.Find(L"https:") == 0; }

    const INTERNET_PORT m_nPort;
    const std::vector<Hop> m_route;
    const Hop* m_pHop = nullptr;
    WINHTTP_STATUS_CALLBACK m_pfnCallback = nullptr;
    DWORD m_nNotifications = 0;
};
