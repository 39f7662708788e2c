#include "WinHttpApi.h"

#include <cf/Guard.h>

namespace
{
HRESULT ResultOf(bool succeeded)
{
    return succeeded ? S_OK : LastErrorResult();
}

CStringW PartOf(const wchar_t* text, DWORD length)
{
    return text ? CStringW(text, static_cast<int>(length)) : CStringW();
}
} // namespace

CWinHttp& CWinHttp::System() noexcept
{
    static constinit struct CSystemWinHttp final : CWinHttp
    {
    } system;
    return system;
}

HRESULT CWinHttp::Open(const wchar_t* userAgent, HINTERNET& session)
{
    session = WinHttpOpen(userAgent, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    return ResultOf(session);
}

HRESULT CWinHttp::Connect(HINTERNET session, const wchar_t* host, INTERNET_PORT port, HINTERNET& connection)
{
    connection = WinHttpConnect(session, host, port, 0);
    return ResultOf(connection);
}

HRESULT CWinHttp::OpenRequest(HINTERNET connection, const wchar_t* verb, const wchar_t* path, DWORD flags,
                              HINTERNET& request)
{
    request =
        WinHttpOpenRequest(connection, verb, path, nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags);
    return ResultOf(request);
}

HRESULT CWinHttp::Close(HINTERNET handle)
{
    return ResultOf(WinHttpCloseHandle(handle));
}

HRESULT CWinHttp::SetOption(HINTERNET handle, DWORD option, void* value, DWORD size)
{
    return ResultOf(WinHttpSetOption(handle, option, value, size));
}

HRESULT CWinHttp::QueryOption(HINTERNET handle, DWORD option, void* value, DWORD& size)
{
    return ResultOf(WinHttpQueryOption(handle, option, value, &size));
}

HRESULT CWinHttp::SetStatusCallback(HINTERNET handle, WINHTTP_STATUS_CALLBACK callback, DWORD notifications)
{
    return ResultOf(WinHttpSetStatusCallback(handle, callback, notifications, 0) != WINHTTP_INVALID_STATUS_CALLBACK);
}

HRESULT CWinHttp::GetProxyForUrl(HINTERNET session, const wchar_t* url, WINHTTP_AUTOPROXY_OPTIONS options,
                                 WINHTTP_PROXY_INFO& proxy)
{
    return ResultOf(WinHttpGetProxyForUrl(session, url, &options, &proxy));
}

HRESULT CWinHttp::SetCredentials(HINTERNET request, DWORD target, DWORD scheme, const wchar_t* userName,
                                 const wchar_t* password)
{
    return ResultOf(WinHttpSetCredentials(request, target, scheme, userName, password, nullptr));
}

HRESULT CWinHttp::SendRequest(HINTERNET request, DWORD_PTR context)
{
    return ResultOf(
        WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, context));
}

void InternetCloser::operator()(HINTERNET handle) const noexcept
{
    winHttp->SetStatusCallback(handle, nullptr, WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS);
    TraceIfFailed(winHttp->Close(handle));
}

HRESULT CrackUrl(const wchar_t* url, HttpTarget& out)
{
    // A length without a buffer asks for a pointer into the URL.
    URL_COMPONENTS parts{.dwStructSize = sizeof parts, .dwHostNameLength = MAXDWORD, .dwUrlPathLength = MAXDWORD};
    RETURN_LAST_ERROR_IF(!WinHttpCrackUrl(url, 0, 0, &parts));

    out = {PartOf(parts.lpszHostName, parts.dwHostNameLength), parts.nPort, parts.nScheme == INTERNET_SCHEME_HTTPS,
           PartOf(parts.lpszUrlPath, parts.dwUrlPathLength)};
    return S_OK;
}
