#include "WinHttpClient.h"

#include "CertPinning.h"
#include "RequestId.h"
#include "ResponseBody.h"

#include "module/SuiteObjects.h"
#include "tocsin/ReachabilitySettings.h"

namespace
{
constexpr const wchar_t* USER_AGENT = L"uiTocsin::Appcard";
constexpr DWORD TIMEOUT_MS = 30'000;
constexpr HRESULT HR_NOT_READY = Win32Result(ERROR_NOT_READY);

// An older Windows refuses a set that holds a protocol it does not know.
constexpr DWORD PROTOCOL_SETS[] = {
    WINHTTP_FLAG_SECURE_PROTOCOL_TLS1 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_1 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2,
    WINHTTP_FLAG_SECURE_PROTOCOL_TLS1 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_1,
    WINHTTP_FLAG_SECURE_PROTOCOL_TLS1,
};

std::optional<CStringW> ConfiguredServerUrl()
{
    Ref<cf::ISettingsManager> store;
    Ref<cf::ISettingsKey> key;
    if (FAILED(CreateSettingsManager(store)) || FAILED(store->OpenKey(REACHABILITY_KEY, &key)) || !key)
        return std::nullopt;
    return cf::ReadString(*key, REACHABILITY_URL_VALUE);
}

// A setting that is empty or no address counts as none, and so does one that names no host.
HRESULT CrackServerUrl(HttpTarget& target)
{
    if (const auto url = ConfiguredServerUrl(); url && !url->IsEmpty())
    {
        if (SUCCEEDED(CrackUrl(*url, target)) && !target.host.IsEmpty())
            return S_OK;
        TraceWarning(L"The server address \"%s\" is no address: the built-in server is asked", *url);
    }
    return CrackUrl(DEFAULT_REACHABILITY_URL, target);
}

HRESULT SetTransferTimeouts(CWinHttp& winHttp, HINTERNET session)
{
    for (const DWORD option :
         {WINHTTP_OPTION_CONNECT_TIMEOUT, WINHTTP_OPTION_SEND_TIMEOUT, WINHTTP_OPTION_RECEIVE_TIMEOUT})
        RETURN_IF_FAILED_EXPECTED(winHttp.Set(session, option, TIMEOUT_MS));
    return S_OK;
}

HRESULT SetSecureProtocols(CWinHttp& winHttp, HINTERNET session)
{
    HRESULT result = S_OK;
    for (const DWORD protocols : PROTOCOL_SETS)
    {
        result = winHttp.Set(session, WINHTTP_OPTION_SECURE_PROTOCOLS, protocols);
        if (FAILED(result))
            TraceWarning(L"The protocols 0x%X are refused: 0x%08X", protocols, result);
        if (result != Win32Result(ERROR_INVALID_PARAMETER))
            break;
    }
    return result;
}
} // namespace

CWinHttpClient::~CWinHttpClient()
{
    m_completion.Set();
    CloseHandles();
}

HRESULT CWinHttpClient::Initialize() noexcept
{
    return Guarded([&] {
        HttpTarget target;
        RETURN_IF_FAILED_EXPECTED(CrackServerUrl(target));
        return Open(target);
    });
}

HRESULT CWinHttpClient::Open(const HttpTarget& target) noexcept
{
    return Guarded([&] {
        const cf::CSyncLock lock(m_lock);
        CloseHandles();
        m_target = target;

        m_bSkipPinCheck = target.secure && !IsHostWhiteListed(target.host);

        RETURN_IF_FAILED(OpenSession());
        LoadProxySettings();
        return S_OK;
    });
}

HRESULT CWinHttpClient::OpenSession()
{
    HINTERNET handle = nullptr;
    RETURN_IF_FAILED(m_winHttp.Open(USER_AGENT, handle));
    UniqueInternet session(handle, {&m_winHttp});

    TraceIfFailed(SetTransferTimeouts(m_winHttp, session.get()));
    RETURN_IF_FAILED(SetSecureProtocols(m_winHttp, session.get()));
    TraceIfFailed(m_winHttp.Set(session.get(), WINHTTP_OPTION_RESOLVE_TIMEOUT, TIMEOUT_MS));

    RETURN_IF_FAILED(m_winHttp.Connect(session.get(), m_target.host, m_target.port, handle));
    m_hConnection = UniqueInternet(handle, {&m_winHttp});
    m_hSession = std::move(session);
    return S_OK;
}

void CWinHttpClient::LoadProxySettings()
{
    m_proxy = {};
    if (const HRESULT result = ReadProxySettings(m_proxy); FAILED(result))
        TraceInfo(L"No proxy settings (0x%08X): requests go out directly", result);
}

HRESULT CWinHttpClient::IsProxyConfigured(bool& configured) noexcept
{
    ProxySettings settings;
    RETURN_IF_FAILED_EXPECTED(ReadProxySettings(settings));
    configured = settings.UsesProxy();
    return S_OK;
}

HRESULT CWinHttpClient::SendRequest(HINTERNET& request) noexcept
{
    return Guarded([&] {
        RETURN_HR_IF(HR_NOT_READY, !IsOpen());
        request = nullptr;

        std::unique_ptr<CHttpRequestContext> opened;
        RETURN_IF_FAILED_EXPECTED(OpenRequest(opened));
        CHttpRequestContext& context = *opened;
        m_requests.Add(std::move(opened));

        // A request whose proxy cannot be set goes out directly.
        ApplyProxy(m_winHttp, m_hSession.get(), context.Handle(), m_target, m_proxy);

        const HRESULT sent = TraceIfFailed(context.Send());
        if (SUCCEEDED(sent))
            request = context.Handle();
        else
            m_requests.Close(context.Handle());
        return sent;
    });
}

HRESULT CWinHttpClient::OpenRequest(std::unique_ptr<CHttpRequestContext>& out)
{
    if (m_sProductId.IsEmpty())
        m_sProductId = ReadProductId();

    out = std::make_unique<CHttpRequestContext>(m_winHttp, m_completion, NewRequestId(m_sProductId));
    TraceInfo(L"Request %s goes to %s", out->Id(), m_target.host);
    RETURN_IF_FAILED_EXPECTED(out->Open(m_hConnection.get(), m_target));
    return TraceIfFailed(out->EnablePinChecks(m_bSkipPinCheck));
}

HRESULT CWinHttpClient::ReadResponse(HINTERNET request, cf::Bytes& body) const noexcept
{
    const HRESULT result = Guarded([&] {
        const auto id = GetRequestId(request);
        RETURN_HR_IF(E_INVALIDARG, !id);
        TraceVerbose(L"Reading the response to %s", *id);
        return ReadResponseBody(request, body);
    });
    if (FAILED(result))
        body.clear();
    return result;
}

HRESULT CWinHttpClient::CloseRequest(HINTERNET request) noexcept
{
    RETURN_HR_IF(HR_NOT_READY, !IsOpen());
    return m_requests.Close(request);
}

HRESULT CWinHttpClient::Close() noexcept
{
    RETURN_HR_IF(HR_NOT_READY, !IsOpen());
    CloseHandles();
    return S_OK;
}

void CWinHttpClient::CloseHandles() noexcept
{
    m_requests.CloseAll();
    m_hConnection.reset();
    m_hSession.reset();
}
