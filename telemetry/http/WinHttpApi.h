#pragma once

#include <atlstr.h>

#include <winhttp.h>

#include <memory>

// The calls by which the client opens, configures, sends and closes, each as WinHTTP documents it but with an
// HRESULT. They are virtual so that the network's side of a pin check or a proxy can be played without a network.
class CWinHttp
{
public:
    static CWinHttp& System() noexcept;

    virtual HRESULT Open(const wchar_t* userAgent, HINTERNET& session);
    virtual HRESULT Connect(HINTERNET session, const wchar_t* host, INTERNET_PORT port, HINTERNET& connection);
    virtual HRESULT OpenRequest(HINTERNET connection, const wchar_t* verb, const wchar_t* path, DWORD flags,
                                HINTERNET& request);
    virtual HRESULT Close(HINTERNET handle);

    virtual HRESULT SetOption(HINTERNET handle, DWORD option, void* value, DWORD size);
    virtual HRESULT QueryOption(HINTERNET handle, DWORD option, void* value, DWORD& size);
    virtual HRESULT SetStatusCallback(HINTERNET handle, WINHTTP_STATUS_CALLBACK callback, DWORD notifications);

    virtual HRESULT GetProxyForUrl(HINTERNET session, const wchar_t* url, WINHTTP_AUTOPROXY_OPTIONS options,
                                   WINHTTP_PROXY_INFO& proxy);
    virtual HRESULT SetCredentials(HINTERNET request, DWORD target, DWORD scheme, const wchar_t* userName,
                                   const wchar_t* password);

    // With no headers and no body.
    virtual HRESULT SendRequest(HINTERNET request, DWORD_PTR context);

    template <class T>
    HRESULT Set(HINTERNET handle, DWORD option, T value)
    {
        return SetOption(handle, option, &value, sizeof(T));
    }

    template <class T>
    HRESULT Query(HINTERNET handle, DWORD option, T& value)
    {
        DWORD size = sizeof(T); // NOLINT(bugprone-sizeof-expression): some options are pointers
        return QueryOption(handle, option, &value, size);
    }

protected:
    ~CWinHttp() = default;
};

// Owns a session or connection handle.
struct InternetCloser
{
    void operator()(HINTERNET handle) const noexcept;

    CWinHttp* winHttp = nullptr;
};
using UniqueInternet = std::unique_ptr<void, InternetCloser>;

struct HttpTarget
{
    CStringW host;
    INTERNET_PORT port = INTERNET_DEFAULT_HTTP_PORT;
    bool secure = false;
    CStringW path;
};

HRESULT CrackUrl(const wchar_t* url, HttpTarget& out);
