#pragma once

#include "LifetimeTrace.h"

#include <wincrypt.h>

#include <span>

// Two upper-case digits a byte, in stored order.
CStringW BytesToHexString(std::span<const BYTE> bytes);

// Refuses a name of 1024 characters or more.
HRESULT GetCertificateDisplayName(const CERT_CONTEXT& certificate, CStringW& out);

namespace tqkLib
{
// A certificate's fields as texts. One that is absent or cannot be converted is empty.
class CCertInfoHelper
{
public:
    static constexpr const wchar_t* TRACE_NAME = L"tqkLib::CCertInfoHelper";

    HRESULT Init(const CERT_INFO* info);

    // What pins and well-known roots are compared with.
    const CStringW& PublicKey() const { return m_sPublicKey; }

    void AppendCertAnalysis(CStringW& analysis) const;

private:
    static CStringW FormatName(const CERT_NAME_BLOB& name);
    static CStringW FormatTime(const FILETIME& time);

    CLifetimeTrace<CCertInfoHelper> m_lifetime;
    CStringW m_sSerialNumber;
    DWORD m_nVersion = 0;
    CStringW m_sSignatureAlgorithm;
    CStringW m_sSignatureParameters;
    CStringW m_sIssuer;
    CStringW m_sNotBefore;
    CStringW m_sNotAfter;
    CStringW m_sSubject;
    CStringW m_sPublicKey;
    CStringW m_sKeyAlgorithm;
    CStringW m_sKeyParameters;
    CStringW m_sIssuerUniqueId;
    CStringW m_sSubjectUniqueId;
    DWORD m_nExtensions = 0;
};
} // namespace tqkLib
