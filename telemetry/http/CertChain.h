#pragma once

#include "ClientSettings.h"

#include <cf/Handle.h>

#include <wincrypt.h>

namespace closers
{
inline void Certificate(PCCERT_CONTEXT certificate) noexcept
{
    CertFreeCertificateContext(certificate);
}
inline void CertificateChain(PCCERT_CHAIN_CONTEXT chain) noexcept
{
    CertFreeCertificateChain(chain);
}
} // namespace closers

using UniqueCertificate = Unique<PCCERT_CONTEXT, closers::Certificate>;
using UniqueCertificateChain = Unique<PCCERT_CHAIN_CONTEXT, closers::CertificateChain>;

enum class WalkStatus : DWORD
{
    Walked,
    Interrupted,
    MissingSimpleChain,
    UnreadableFields,
    UnreadableName,
};

struct PinLists
{
    KeyTexts pins;
    KeyTexts wellKnownRoots;
};

// What a walk along a certificate chain found. The count and the names are those of the last simple chain.
struct CCertChainAnalysis
{
    WalkStatus status = WalkStatus::Walked;
    DWORD chainCount = 0;
    DWORD elementCount = 0;
    CStringW firstName;
    CStringW secondName;
    CStringW rootName;
    bool pinMatched = false;
    bool privateRoot = false;

    // One block for each certificate walked.
    CStringW text;
};

// Builds the certificate's chain without the network and walks it. Whether Windows trusts it is WinHTTP's business.
HRESULT CheckCertificateChain(const CERT_CONTEXT& certificate, const PinLists& lists, CCertChainAnalysis& out) noexcept;

// Without a chain the certificate is only described: no pin matches.
HRESULT WalkCertificateChain(const CERT_CONTEXT& certificate, const CERT_CHAIN_CONTEXT* chain, const PinLists& lists,
                             CCertChainAnalysis& out) noexcept;
