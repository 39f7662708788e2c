#pragma once

#include "WinHttpApi.h"

#include <optional>

// The proxies that the user has switched on for the whole suite, in the order in which they are tried.
struct ProxySettings
{
    struct Manual
    {
        CStringW server;
        DWORD port = INTERNET_DEFAULT_HTTP_PORT;
        CStringW userName;
        CStringW password; // never traced, logged or shown
    };

    bool UsesProxy() const { return autoDetect || autoConfigUrl || manual; }

    bool autoDetect = false;
    std::optional<CStringW> autoConfigUrl;
    std::optional<Manual> manual;
};

// A failure leaves `out` as it was. So does a settings library that cannot be loaded, which counts as success.
HRESULT ReadProxySettings(ProxySettings& out) noexcept;

// Gives the request the first of the proxies that can be found.
HRESULT ApplyProxy(CWinHttp& winHttp, HINTERNET session, HINTERNET request, const HttpTarget& target,
                   const ProxySettings& settings) noexcept;
