/*
 * Walks the simple chains that Windows builds for a certificate and notes whether a pinned public
 * key occurs in them and whether a root is off the well-known list. CheckCertificateChain builds
 * the chain and hands it to WalkCertificateChain, which turns each certificate it reaches into
 * texts and compares keys as hexadecimal digits. The findings gather in one CCertChainAnalysis,
 * which is reset first because the walkers only add to it.
 */
#include "CertChain.h"

#include "CertInfoHelper.h"

#include <cf/Guard.h>

namespace
{
constexpr DWORD CHAIN_FLAGS = CERT_CHAIN_REVOCATION_CHECK_CACHE_ONLY | CERT_CHAIN_REVOCATION_CHECK_CHAIN |
                              CERT_CHAIN_DISABLE_AUTH_ROOT_AUTO_UPDATE | CERT_CHAIN_CACHE_ONLY_URL_RETRIEVAL |
                              CERT_CHAIN_CACHE_END_CERT;

struct Identity
{
    CStringW name;
    CStringW publicKey;
};

// The field text is appended before the key and the name are checked, so a certificate that fails
// there still leaves its block in the analysis. An empty key counts as unreadable; otherwise it
// would equal a list entry whose text is empty.
WalkStatus Describe(const CERT_CONTEXT& certificate, Identity& identity, CStringW& text)
{
    tqkLib::CCertInfoHelper fields;
    if (FAILED(fields.Init(certificate.pCertInfo)))
        return WalkStatus::UnreadableFields;
    fields.AppendCertAnalysis(text);

    identity.publicKey = fields.PublicKey();
    if (identity.publicKey.IsEmpty())
        return WalkStatus::UnreadableFields;
    if (FAILED(GetCertificateDisplayName(certificate, identity.name)))
        return WalkStatus::UnreadableName;

    TraceVerbose(L"%s has the key %s", identity.name, identity.publicKey);
    return WalkStatus::Walked;
}

bool IsListed(const Identity& certificate, const KeyTexts& keys)
{
    // Case is ignored because the certificate's digits are upper-case while the entries keep the
    // spelling of the settings: 0aff matches 0AFF.
    const auto match = std::ranges::find_if(
        keys, [&](const auto& entry) { return entry.second.CompareNoCase(certificate.publicKey) == 0; });
    if (match == keys.end())
        return false;

    TraceInfo(L"%s matches the entry %s", certificate.name, match->first);
    return true;
}

WalkStatus WalkSimpleChain(const CERT_SIMPLE_CHAIN& chain, bool isLast, const PinLists& lists, CCertChainAnalysis& out)
{
    if (isLast)
        out.elementCount = chain.cElement;

    for (DWORD index = 0; index < chain.cElement; ++index)
    {
        Identity certificate;
        const WalkStatus status = Describe(*chain.rgpElement[index]->pCertContext, certificate, out.text);
        if (status != WalkStatus::Walked)
            return status;

        // The last element stands for the root. With three elements, index 0 gives the first name,
        // 1 the second and 2 the root's; a single element gives both the first name and the
        // root's.
        const bool isRoot = index + 1 == chain.cElement;
        out.pinMatched |= IsListed(certificate, lists.pins);
        if (isRoot)
            out.privateRoot = !IsListed(certificate, lists.wellKnownRoots);

        if (isLast && index == 0)
            out.firstName = certificate.name;
        if (isLast && index == 1)
            out.secondName = certificate.name;
        if (isLast && isRoot)
            out.rootName = certificate.name;
    }
    return WalkStatus::Walked;
}

WalkStatus WalkSimpleChains(const CERT_CHAIN_CONTEXT& chains, const PinLists& lists, CCertChainAnalysis& out)
{
    out.chainCount = chains.cChain;
    // Stops after the first chain that holds a pin or ends in a root off the list. Unless that is
    // the last chain, the names and the element count stay empty.
    for (DWORD index = 0; index < chains.cChain && !out.pinMatched && !out.privateRoot; ++index)
    {
        if (!chains.rgpChain[index])
            return WalkStatus::MissingSimpleChain;
        const WalkStatus status = WalkSimpleChain(*chains.rgpChain[index], index + 1 == chains.cChain, lists, out);
        if (status != WalkStatus::Walked)
            return status;
    }
    return WalkStatus::Walked;
}

WalkStatus DescribeAlone(const CERT_CONTEXT& certificate, CCertChainAnalysis& out)
{
    Identity identity;
    const WalkStatus status = Describe(certificate, identity, out.text);
    out.firstName = identity.name;
    return status;
}
} // namespace

HRESULT CheckCertificateChain(const CERT_CONTEXT& certificate, const PinLists& lists, CCertChainAnalysis& out) noexcept
{
    CERT_CHAIN_PARA anyUsage{.cbSize = sizeof anyUsage};
    UniqueCertificateChain chain;
    // A failure is only traced. The walk then has no chain and describes the certificate alone,
    // which leaves both flags false, and DecidePins makes NotPinned of that.
    if (!CertGetCertificateChain(nullptr, &certificate, nullptr, certificate.hCertStore, &anyUsage, CHAIN_FLAGS,
                                 nullptr, chain.Put()))
        TraceIfFailed(LastErrorResult());
    return WalkCertificateChain(certificate, chain.Get(), lists, out);
}

HRESULT WalkCertificateChain(const CERT_CONTEXT& certificate, const CERT_CHAIN_CONTEXT* chain, const PinLists& lists,
                             CCertChainAnalysis& out) noexcept
{
    out = {};
    out.status = Guarded(WalkStatus::Interrupted, [&] {
        return chain ? WalkSimpleChains(*chain, lists, out) : DescribeAlone(certificate, out);
    });

    RETURN_HR_IF(E_OUTOFMEMORY, out.status == WalkStatus::Interrupted);
    RETURN_HR_IF(Win32Result(ERROR_INVALID_DATA), out.status != WalkStatus::Walked);
    return S_OK;
}
