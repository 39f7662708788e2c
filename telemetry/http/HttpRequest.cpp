#include "HttpRequest.h"

#include "CertPinning.h"
#include "PinReports.h"

#include <cf/Guard.h>

namespace
{
constexpr DWORD PIN_NOTIFICATIONS = WINHTTP_CALLBACK_STATUS_NAME_RESOLVED | WINHTTP_CALLBACK_STATUS_SENDING_REQUEST |
                                    WINHTTP_CALLBACK_FLAG_REDIRECT | WINHTTP_CALLBACK_FLAG_SECURE_FAILURE;
} // namespace

HRESULT CHttpRequestContext::Open(HINTERNET connection, const HttpTarget& target)
{
    const DWORD flags = WINHTTP_FLAG_BYPASS_PROXY_CACHE | (target.secure ? WINHTTP_FLAG_SECURE : 0);
    RETURN_IF_FAILED(m_winHttp.OpenRequest(connection, L"POST", target.path, flags, m_hRequest));
    m_bClosed = false;
    m_bSecureHop = target.secure;
    return S_OK;
}

HRESULT CHttpRequestContext::EnablePinChecks(bool skipFirstHost)
{
    m_bSkipPinCheck = skipFirstHost;
    return m_winHttp.SetStatusCallback(m_hRequest, OnStatus, PIN_NOTIFICATIONS);
}

HRESULT CHttpRequestContext::Send()
{
    return m_winHttp.SendRequest(m_hRequest, reinterpret_cast<DWORD_PTR>(this));
}

HRESULT CHttpRequestContext::Close() noexcept
{
    if (std::exchange(m_bClosed, true))
        return S_FALSE;
    return FAILED(TraceIfFailed(m_winHttp.Close(m_hRequest))) ? E_FAIL : S_OK;
}

void CHttpRequestContext::OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* info, DWORD)
{
    auto* request = reinterpret_cast<CHttpRequestContext*>(context);
    if (!request)
        return TraceError(L"Status 0x%X came without a context", status);

    Guarded([&] {
        switch (status)
        {
        case WINHTTP_CALLBACK_STATUS_NAME_RESOLVED:
            request->m_sServerIp = static_cast<const wchar_t*>(info);
            break;
        case WINHTTP_CALLBACK_STATUS_SENDING_REQUEST:
            request->OnSendingRequest();
            break;
        case WINHTTP_CALLBACK_STATUS_REDIRECT:
            request->OnRedirect(static_cast<const wchar_t*>(info));
            break;
        case WINHTTP_CALLBACK_STATUS_SECURE_FAILURE:
            request->OnSecureFailure(*static_cast<const DWORD*>(info));
            break;
        default:
            break;
        }
    });
}

void CHttpRequestContext::OnSendingRequest()
{
    if (m_bSkipPinCheck || !IsSecure())
        return;

    // Closing the handle is what makes the call in progress fail.
    if (!CheckServerCertificate(m_winHttp, m_hRequest, {.source = PinSource::BeforeSending, .serverIp = m_sServerIp}))
    {
        TraceError(L"Request %s is cancelled: its server is not the pinned one", m_sId);
        Close();
    }
}

// A request that cannot tell its security flags is taken as its address was: a pinned host must not go unchecked.
bool CHttpRequestContext::IsSecure() const
{
    DWORD security = 0;
    if (FAILED(TraceIfFailed(m_winHttp.Query(m_hRequest, WINHTTP_OPTION_SECURITY_FLAGS, security))))
        return m_bSecureHop;
    return (security & SECURITY_FLAG_SECURE) != 0;
}

// Each host of the route is judged afresh, so that one off the list does not let a pinned one after it go unchecked.
void CHttpRequestContext::OnRedirect(const wchar_t* url)
{
    HttpTarget hop;
    m_bSecureHop = url && SUCCEEDED(TraceIfFailed(CrackUrl(url, hop))) && hop.secure;
    m_bSkipPinCheck = !IsRedirectAllowed(url);
    if (!m_bSkipPinCheck)
        return;

    TraceWarning(L"Request %s is redirected to a host that is not pinned", m_sId);
    SubmitPinningTelemetry(
        {.source = PinSource::Redirect, .serverIp = m_sServerIp, .outcome = {PinCategory::RedirectNotPinned}});
}

// WinHTTP fails the request whatever the check says: it runs for the sake of its report.
void CHttpRequestContext::OnSecureFailure(DWORD flags)
{
    if (m_completion.IsSet())
        return;

    TraceError(L"Request %s has the secure failure 0x%08X", m_sId, flags);
    if (!m_bSkipPinCheck &&
        !CheckServerCertificate(m_winHttp, m_hRequest, {PinSource::SecureFailure, flags, m_sServerIp}))
        TraceError(L"The server of request %s is not the pinned one either", m_sId);
}
