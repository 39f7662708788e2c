#include "WindowsReplay.h"

#include <cf/Guard.h>

HRESULT CObservedWinHttp::Open(const wchar_t* userAgent, HINTERNET& session)
{
    return Track(CWinHttp::Open(userAgent, session), session);
}

HRESULT CObservedWinHttp::Connect(HINTERNET session, const wchar_t* host, INTERNET_PORT port, HINTERNET& connection)
{
    return Track(CWinHttp::Connect(session, host, port, connection), connection);
}

HRESULT CObservedWinHttp::OpenRequest(HINTERNET connection, const wchar_t* verb, const wchar_t* path, DWORD flags,
                                      HINTERNET& request)
{
    return Track(CWinHttp::OpenRequest(connection, verb, path, flags, request), request);
}

HRESULT CObservedWinHttp::Close(HINTERNET handle)
{
    EXPECT_EQ(openHandles.erase(handle), 1u) << "closed twice";
    return CWinHttp::Close(handle);
}

HRESULT CObservedWinHttp::SetOption(HINTERNET handle, DWORD option, void* value, DWORD size)
{
    DWORD number = *static_cast<DWORD*>(value);
    if (size == sizeof number)
        numericOptions.emplace_back(option, number);

    RETURN_HR_IF_EXPECTED(Win32Result(ERROR_INVALID_PARAMETER),
                          option == WINHTTP_OPTION_SECURE_PROTOCOLS && (number & ~knownProtocols));
    if (option != WINHTTP_OPTION_RECEIVE_TIMEOUT || !receiveTimeout)
        return CWinHttp::SetOption(handle, option, value, size);

    // Wine, unlike Windows, waits for the headers by this other option alone.
    CWinHttp::SetOption(handle, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &*receiveTimeout, size);
    return CWinHttp::SetOption(handle, option, &*receiveTimeout, size);
}

HRESULT CObservedWinHttp::Track(HRESULT result, const HINTERNET& handle)
{
    if (SUCCEEDED(result))
        openHandles.insert(handle);
    return result;
}

HRESULT CWindowsReplay::Connect(HINTERNET session, const wchar_t*, INTERNET_PORT, HINTERNET& connection)
{
    return CObservedWinHttp::Connect(session, L"127.0.0.1", m_nPort, connection);
}

HRESULT CWindowsReplay::OpenRequest(HINTERNET connection, const wchar_t* verb, const wchar_t* path, DWORD flags,
                                    HINTERNET& request)
{
    requestFlags = flags;
    m_nNotifications = 0;
    return CObservedWinHttp::OpenRequest(connection, verb, path, flags & ~WINHTTP_FLAG_SECURE, request);
}

HRESULT CWindowsReplay::SetOption(HINTERNET handle, DWORD option, void* value, DWORD size)
{
    if (option != WINHTTP_OPTION_PROXY)
        return CObservedWinHttp::SetOption(handle, option, value, size);

    const auto& proxy = *static_cast<WINHTTP_PROXY_INFO*>(value);
    EXPECT_EQ(size, sizeof proxy);
    EXPECT_EQ(proxy.dwAccessType, DWORD{WINHTTP_ACCESS_TYPE_NAMED_PROXY});
    proxyCalls.push_back("use " + ToUtf8(proxy.lpszProxy));
    return proxyResult;
}

HRESULT CWindowsReplay::QueryOption(HINTERNET, DWORD option, void* value, DWORD& size)
{
    if (option == hiddenOption)
        return Win32Result(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    if (option == WINHTTP_OPTION_SECURITY_FLAGS)
        *static_cast<DWORD*>(value) = IsSecure() ? SECURITY_FLAG_SECURE | SECURITY_FLAG_STRENGTH_STRONG : 0;
    else if (option == WINHTTP_OPTION_SERVER_CERT_CONTEXT && m_pHop->certificate)
        *static_cast<PCCERT_CONTEXT*>(value) = CertDuplicateCertificateContext(m_pHop->certificate);
    else if (option == WINHTTP_OPTION_URL)
    {
        const auto needed = static_cast<DWORD>((m_pHop->url.GetLength() + 1) * sizeof(wchar_t));
        RETURN_HR_IF_EXPECTED(Win32Result(ERROR_INSUFFICIENT_BUFFER), std::exchange(size, needed) < needed);
        std::memcpy(value, m_pHop->url.GetString(), needed);
    }
    else
        return Win32Result(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    return S_OK;
}

HRESULT CWindowsReplay::SetStatusCallback(HINTERNET, WINHTTP_STATUS_CALLBACK callback, DWORD notifications)
{
    m_pfnCallback = callback;
    m_nNotifications = callback ? notifications : 0;
    return S_OK;
}

HRESULT CWindowsReplay::GetProxyForUrl(HINTERNET, const wchar_t* url, WINHTTP_AUTOPROXY_OPTIONS options,
                                       WINHTTP_PROXY_INFO& proxy)
{
    const bool byDhcp = options.dwAutoDetectFlags == WINHTTP_AUTO_DETECT_TYPE_DHCP;
    proxyCalls.push_back("ask " + ToUtf8(byDhcp ? L"dhcp" : options.lpszAutoConfigUrl) + " for " + ToUtf8(url));
    RETURN_HR_IF_EXPECTED(Win32Result(ERROR_WINHTTP_AUTODETECTION_FAILED), !(options.dwFlags & workingLookups));

    proxy = {WINHTTP_ACCESS_TYPE_NAMED_PROXY, static_cast<wchar_t*>(GlobalAlloc(GPTR, MAX_PATH))};
    wcscpy(proxy.lpszProxy, byDhcp ? L"detected" : L"scripted");
    return S_OK;
}

HRESULT CWindowsReplay::SetCredentials(HINTERNET, DWORD target, DWORD scheme, const wchar_t* userName,
                                       const wchar_t* password)
{
    EXPECT_EQ(target, DWORD{WINHTTP_AUTH_TARGET_PROXY});
    EXPECT_EQ(scheme, DWORD{WINHTTP_AUTH_SCHEME_BASIC});
    proxyCalls.push_back("as " + ToUtf8(userName) + ':' + ToUtf8(password));
    return S_OK;
}

HRESULT CWindowsReplay::SendRequest(HINTERNET request, DWORD_PTR context)
{
    const auto notify = [&](DWORD status, const void* info) {
        if (m_nNotifications & status)
            m_pfnCallback(request, context, status, const_cast<void*>(info), 0);
    };
    for (const Hop& hop : m_route)
    {
        if (&hop != &m_route.front())
            notify(WINHTTP_CALLBACK_STATUS_REDIRECT, hop.url.GetString());
        m_pHop = &hop;
        notify(WINHTTP_CALLBACK_STATUS_NAME_RESOLVED, L"192.0.2.7");
        if (hop.secureFailure)
        {
            notify(WINHTTP_CALLBACK_STATUS_SECURE_FAILURE, &hop.secureFailure);
            return Win32Result(ERROR_WINHTTP_SECURE_FAILURE);
        }
        notify(WINHTTP_CALLBACK_STATUS_SENDING_REQUEST, nullptr);
        RETURN_HR_IF_EXPECTED(Win32Result(ERROR_WINHTTP_OPERATION_CANCELLED), !openHandles.contains(request));
    }
    return CObservedWinHttp::SendRequest(request, context);
}
