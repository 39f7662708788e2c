/*
 * Decides whether a host is subject to pinning and whether the certificate of its server is
 * acceptable. CheckServerCertificate fetches the certificate from the request and passes it to
 * EvaluatePins, which reads the policy and lists, has the chain walked, reports the outcome and
 * only then gives the verdict. Host matching is a separate question, which callers ask to learn
 * whether a check is needed. The outcome and the policy travel in the PinCheck, so the report sees
 * what the verdict rests on.
 */
#include "CertPinning.h"

#include "PinReports.h"

#include <cf/Guard.h>

using tqkLib::http::CClientSettings;

namespace
{
constexpr HRESULT HR_NOT_AUTHENTICATED = Win32Result(ERROR_NOT_AUTHENTICATED);

// None while pinning is off.
HRESULT ReadPinnedDomains(std::vector<CStringW>& domains)
{
    CClientSettings settings;
    PinPolicy policy;
    RETURN_IF_FAILED_EXPECTED(settings.Load());
    RETURN_IF_FAILED_EXPECTED(settings.GetPolicyModes(policy));
    // With pinning off the domain list stays empty, so no host matches.
    return policy.mode == PinMode::Off ? S_OK : settings.GetWhiteList(domains);
}

HRESULT ReadPinSettings(PinPolicy& policy, PinLists& lists)
{
    CClientSettings settings;
    RETURN_IF_FAILED_EXPECTED(settings.Load());
    RETURN_IF_FAILED_EXPECTED(settings.GetPolicyModes(policy));
    // The lists are not read while pinning is off, so their absence is no failure then.
    if (policy.mode == PinMode::Off)
        return S_OK;

    RETURN_IF_FAILED_EXPECTED(settings.GetPins(lists.pins));
    return settings.GetWellKnownRoots(lists.wellKnownRoots);
}

// A matched pin is enough, whatever the root. Without one, a well-known root fails in either root
// check mode; the mode matters only for a private root without a pin, which AcceptPrivateRoots
// lets through.
PinOutcome DecidePins(const CCertChainAnalysis& chain, RootCheckMode rootCheck)
{
    if (chain.pinMatched)
        return {chain.privateRoot ? PinCategory::PinnedPrivateRoot : PinCategory::Pinned, S_OK};
    if (!chain.privateRoot)
        return {PinCategory::NotPinned, HR_NOT_AUTHENTICATED};
    return {PinCategory::NotPinnedPrivateRoot,
            rootCheck == RootCheckMode::AcceptPrivateRoots ? S_OK : HR_NOT_AUTHENTICATED};
}

PinOutcome JudgeCertificate(const CERT_CONTEXT& certificate, PinPolicy& policy, CCertChainAnalysis& chain)
{
    PinLists lists;
    if (const HRESULT read = ReadPinSettings(policy, lists); FAILED(read))
        return {PinCategory::UnreadableSettings, read};
    if (policy.mode == PinMode::Off)
        return {};
    if (const HRESULT walked = CheckCertificateChain(certificate, lists, chain); FAILED(walked))
        return {PinCategory::WalkFailed, walked};
    return DecidePins(chain, policy.rootCheck);
}

HRESULT GetRequestUrl(CWinHttp& winHttp, HINTERNET request, CStringW& url)
{
    DWORD bytes = 0;
    const HRESULT sized = winHttp.QueryOption(request, WINHTTP_OPTION_URL, nullptr, bytes);
    // The call without a buffer is expected to fail with ERROR_INSUFFICIENT_BUFFER and leave the
    // needed size in `bytes`. Success here would mean that no size was learnt, hence E_UNEXPECTED.
    RETURN_HR_IF(FAILED(sized) ? sized : E_UNEXPECTED, sized != Win32Result(ERROR_INSUFFICIENT_BUFFER));

    // The size is in bytes, the buffer in characters: 42 bytes make 21.
    wchar_t* buffer = url.GetBuffer(static_cast<int>(bytes / sizeof(wchar_t)));
    RETURN_IF_FAILED(winHttp.QueryOption(request, WINHTTP_OPTION_URL, buffer, bytes));
    url.ReleaseBuffer();
    return S_OK;
}

HRESULT GetConnectionHost(CWinHttp& winHttp, HINTERNET request, CStringW& host)
{
    CStringW url;
    HttpTarget target;
    RETURN_IF_FAILED_EXPECTED(GetRequestUrl(winHttp, request, url));
    RETURN_IF_FAILED_EXPECTED(CrackUrl(url, target));
    host = target.host;
    return S_OK;
}
} // namespace

bool IsHostWhiteListed(const CStringW& host) noexcept
{
    return Guarded([&] {
        std::vector<CStringW> domains;
        if (const HRESULT read = ReadPinnedDomains(domains); FAILED(read))
        {
            SubmitPinningTelemetry({.source = PinSource::HostList, .outcome = {PinCategory::UnreadableSettings, read}});
            return false;
        }

        const bool isPinned = MatchWhiteListEntry(domains, host) != nullptr;
        TraceInfo(L"%s is %s", host, isPinned ? L"pinned" : L"not pinned");
        return isPinned;
    });
}

// Stops no redirect: CHttpRequestContext::OnRedirect takes false as a reason to skip the pin check
// for the new host. A null address or one that cannot be parsed gives false too.
bool IsRedirectAllowed(const wchar_t* url) noexcept
{
    return Guarded([&] {
        HttpTarget target;
        return url && SUCCEEDED(CrackUrl(url, target)) && IsHostWhiteListed(target.host);
    });
}

const CStringW* MatchWhiteListEntry(std::span<const CStringW> domains, const CStringW& host)
{
    // A trailing dot changes no name: "www.example.com." is "www.example.com", as a host or as a listed domain.
    const CStringW name = CStringW(host).TrimRight(L".");
    const auto match = std::ranges::find_if(domains, [&](const CStringW& domain) {
        const CStringW suffix = L"." + CStringW(domain).TrimRight(L".");
        return name.Right(suffix.GetLength()).CompareNoCase(suffix) == 0;
    });
    return match == domains.end() ? nullptr : &*match;
}

bool CheckServerCertificate(CWinHttp& winHttp, HINTERNET request, PinCheck check) noexcept
{
    // Declared outside the guarded block because the context must outlive it: EvaluatePins still
    // uses it, and it is freed on return.
    UniqueCertificate certificate;
    const HRESULT obtained = Guarded([&] {
        // The host only names the server in reports: without it the certificate is checked all the same.
        TraceIfFailed(GetConnectionHost(winHttp, request, check.connectionHost));
        RETURN_IF_FAILED(winHttp.Query(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, *certificate.Put()));
        RETURN_HR_IF(E_HANDLE, !certificate);
        return S_OK;
    });
    if (SUCCEEDED(obtained))
        return EvaluatePins(*certificate.Get(), std::move(check));

    check.outcome = {PinCategory::NoCertificate, obtained};
    ReportMissingCertificate(check);
    return true;
}

bool EvaluatePins(const CERT_CONTEXT& certificate, PinCheck check) noexcept
{
    // Starts as Report with RequirePin, which is what stays if the policy itself cannot be read.
    PinPolicy& policy = check.policy.emplace();
    check.outcome = JudgeCertificate(certificate, policy, check.chain);
    ReportCertAnalysis(check);

    // The mode alone would not do: when the policy reads as Enforce but a list is unreadable, the
    // outcome is a failure that must still let the request go on. A failed chain walk has no such
    // exemption and is refused under Enforce.
    const bool isRefused = FAILED(check.outcome.result) && check.outcome.category != PinCategory::UnreadableSettings;
    return !isRefused || policy.mode != PinMode::Enforce;
}
