#include "Proxy.h"

#include "module/SuiteObjects.h"

#include <cf/Handle.h>
#include <cf/Text.h>

namespace
{
constexpr const wchar_t* PROXY_KEY = L"Connections\\Proxy\\HTTP";

void FreeGlobal(wchar_t* text) noexcept
{
    GlobalFree(text);
}
using UniqueGlobalText = Unique<wchar_t*, FreeGlobal>;

bool IsSwitchedOn(cf::ISettingsValues& values, const wchar_t* name)
{
    DWORD value = 0;
    return SUCCEEDED(values.GetDword(name, &value)) && value != 0;
}

OBJRESULT ReadValue(cf::ISettingsValues& values, const wchar_t* name, DWORD& out)
{
    return values.GetDword(name, &out);
}

OBJRESULT ReadValue(cf::ISettingsValues& values, const wchar_t* name, CStringW& out)
{
    Ref<cf::IValueObject> text;
    RETURN_IF_FAILED_EXPECTED(values.GetStringObject(name, &text));
    RETURN_HR_IF(OBJERR_UNEXPECTED, !text);
    out = text->GetText();
    return OBJ_OK;
}

// S_FALSE, with `out` as it was, for a value that is absent.
template <class T>
HRESULT ReadOptional(cf::ISettingsValues& values, const wchar_t* name, T& out)
{
    const OBJRESULT result = ReadValue(values, name, out);
    if (result == CFERR_NOT_FOUND)
    {
        TraceWarning(L"The proxy settings have no %s", name);
        return S_FALSE;
    }
    return FAILED(TraceIfFailed(result)) ? E_FAIL : S_OK;
}

HRESULT ReadManualProxy(cf::ISettingsValues& values, std::optional<ProxySettings::Manual>& out)
{
    ProxySettings::Manual proxy;
    if (const HRESULT server = ReadOptional(values, L"Manual_Proxy_Server", proxy.server); server != S_OK)
        return server;
    RETURN_IF_FAILED(ReadOptional(values, L"Manual_Proxy_Port", proxy.port));
    RETURN_IF_FAILED(ReadOptional(values, L"Username", proxy.userName));
    RETURN_IF_FAILED(ReadOptional(values, L"Password", proxy.password));

    TraceVerbose(L"The proxy is %s, port %lu, user \"%s\"", proxy.server, proxy.port, proxy.userName);
    out = std::move(proxy);
    return S_OK;
}

HRESULT ReadProxies(cf::ISettingsValues& values, ProxySettings& out)
{
    ProxySettings settings{.autoDetect = IsSwitchedOn(values, L"Auto_Detect_DHCP_Enabled")};
    if (CStringW url;
        IsSwitchedOn(values, L"Auto_Config_Enabled") && SUCCEEDED(ReadValue(values, L"Auto_Config_URL", url)))
        settings.autoConfigUrl = url;
    if (IsSwitchedOn(values, L"Manual_Proxy_Enabled"))
        RETURN_IF_FAILED_EXPECTED(ReadManualProxy(values, settings.manual));

    out = std::move(settings);
    return S_OK;
}

std::vector<WINHTTP_AUTOPROXY_OPTIONS> AutomaticLookups(const ProxySettings& settings)
{
    std::vector<WINHTTP_AUTOPROXY_OPTIONS> lookups;
    if (settings.autoDetect)
    {
        lookups.push_back({.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT,
                           .dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP,
                           .fAutoLogonIfChallenged = TRUE});
    }
    if (settings.autoConfigUrl && !settings.autoConfigUrl->IsEmpty())
    {
        lookups.push_back({.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL,
                           .lpszAutoConfigUrl = *settings.autoConfigUrl,
                           .fAutoLogonIfChallenged = TRUE});
    }
    return lookups;
}

HRESULT ApplyManualProxy(CWinHttp& winHttp, HINTERNET request, const ProxySettings::Manual& manual)
{
    RETURN_HR_IF(E_FAIL, manual.server.IsEmpty());
    const CStringW address = manual.port != 0 ? Formatted(L"%s:%lu", manual.server, manual.port) : manual.server;
    const WINHTTP_PROXY_INFO proxy{WINHTTP_ACCESS_TYPE_NAMED_PROXY, const_cast<wchar_t*>(address.GetString())};
    RETURN_IF_FAILED(winHttp.Set(request, WINHTTP_OPTION_PROXY, proxy));

    if (manual.userName.IsEmpty() || manual.password.IsEmpty())
        return S_OK;
    return TraceIfFailed(winHttp.SetCredentials(request, WINHTTP_AUTH_TARGET_PROXY, WINHTTP_AUTH_SCHEME_BASIC,
                                                manual.userName, manual.password));
}
} // namespace

HRESULT ReadProxySettings(ProxySettings& out) noexcept
{
    return Guarded([&] {
        Ref<cf::ISettingsManager> store;
        TraceIfFailed(
            CreateSuiteObject(LIBRARY_SETTINGS, cf::OBJID_SettingsManager, cf::IID_SettingsReader, store.PutVoid()));
        if (!store)
            return S_OK;

        Ref<cf::ISettingsKey> key;
        RETURN_HR_IF_EXPECTED(E_FAIL, FAILED(store->OpenKey(PROXY_KEY, &key)) || !key);
        const auto values = key.As<cf::ISettingsValues>();
        RETURN_HR_IF(E_INVALIDARG, !values);
        return ReadProxies(*values, out);
    });
}

HRESULT ApplyProxy(CWinHttp& winHttp, HINTERNET session, HINTERNET request, const HttpTarget& target,
                   const ProxySettings& settings) noexcept
{
    return Guarded([&] {
        const CStringW url = Formatted(L"%s://%s%s", target.secure ? L"https" : L"http", target.host, target.path);
        for (const WINHTTP_AUTOPROXY_OPTIONS& lookup : AutomaticLookups(settings))
        {
            WINHTTP_PROXY_INFO proxy{};
            if (FAILED(TraceIfFailed(winHttp.GetProxyForUrl(session, url, lookup, proxy))))
                continue;

            const UniqueGlobalText address(proxy.lpszProxy), bypass(proxy.lpszProxyBypass);
            return TraceIfFailed(winHttp.Set(request, WINHTTP_OPTION_PROXY, proxy));
        }
        return settings.manual ? ApplyManualProxy(winHttp, request, *settings.manual) : S_OK;
    });
}
