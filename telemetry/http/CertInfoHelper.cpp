/*
 * Turns the fields of a certificate into texts, for the analysis block and for comparing public
 * keys. Init copies everything into strings, so the object no longer needs the CERT_INFO
 * afterwards; AppendCertAnalysis and PublicKey give something useful only after it. Names go
 * through ReadName, which asks crypt32 for the size first and for the text second.
 */
#include "CertInfoHelper.h"

#include "module/TextUtilities.h"

#include <cf/Guard.h>
#include <cf/Text.h>

namespace
{
constexpr DWORD MAX_NAME_SIZE = 1024;

// `read` is one of crypt32's functions that answer a name's size, with its terminator, for a null buffer.
template <class Read>
HRESULT ReadName(Read read, CStringW& out)
{
    // The size counts the terminator: a name of 1023 characters needs 1024 and passes, one of 1024
    // is refused. A size of 1 is an empty name and succeeds.
    const DWORD size = read(nullptr, 0);
    RETURN_HR_IF(Win32Result(ERROR_INVALID_DATA), size == 0 || size > MAX_NAME_SIZE);

    // Filled apart from `out`, which a failing second call therefore leaves as it was.
    CStringW name;
    RETURN_HR_IF(Win32Result(ERROR_INVALID_DATA), read(name.GetBuffer(static_cast<int>(size)), size) == 0);
    name.ReleaseBuffer();
    out = std::move(name);
    return S_OK;
}

// A template because crypt32's byte blobs and bit blobs are distinct types that share these two
// members. Bytes keep their stored order, so a serial number, held lowest byte first, reads
// backwards: 0x1234 gives 3412.
template <class Blob>
CStringW HexOf(const Blob& blob)
{
    return blob.pbData ? BytesToHexString({blob.pbData, blob.cbData}) : CStringW();
}

CStringW ObjectIdOf(const CRYPT_ALGORITHM_IDENTIFIER& algorithm)
{
    return FromUtf8(algorithm.pszObjId ? algorithm.pszObjId : "");
}
} // namespace

CStringW BytesToHexString(std::span<const BYTE> bytes)
{
    return ToHexString(bytes).MakeUpper();
}

HRESULT GetCertificateDisplayName(const CERT_CONTEXT& certificate, CStringW& out)
{
    const auto read = [&](wchar_t* buffer, DWORD size) {
        return CertGetNameStringW(&certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, buffer, size);
    };
    return ReadName(read, out);
}

namespace tqkLib
{
HRESULT CCertInfoHelper::Init(const CERT_INFO* info)
{
    RETURN_HR_IF(E_INVALIDARG, !info);

    m_sSerialNumber = HexOf(info->SerialNumber);
    // The encoding counts versions from zero, so an X.509 version 3 certificate shows as 2.
    m_nVersion = info->dwVersion;
    m_sSignatureAlgorithm = ObjectIdOf(info->SignatureAlgorithm);
    m_sSignatureParameters = HexOf(info->SignatureAlgorithm.Parameters);
    m_sIssuer = FormatName(info->Issuer);
    m_sNotBefore = FormatTime(info->NotBefore);
    m_sNotAfter = FormatTime(info->NotAfter);
    m_sSubject = FormatName(info->Subject);
    m_sPublicKey = HexOf(info->SubjectPublicKeyInfo.PublicKey);
    m_sKeyAlgorithm = ObjectIdOf(info->SubjectPublicKeyInfo.Algorithm);
    m_sKeyParameters = HexOf(info->SubjectPublicKeyInfo.Algorithm.Parameters);
    m_sIssuerUniqueId = HexOf(info->IssuerUniqueId);
    m_sSubjectUniqueId = HexOf(info->SubjectUniqueId);
    m_nExtensions = info->cExtension;
    return S_OK;
}

void CCertInfoHelper::AppendCertAnalysis(CStringW& analysis) const
{
    analysis.AppendFormat(L"Serial Number: %ls\n", m_sSerialNumber);
    analysis.AppendFormat(L"Version: %u\n", m_nVersion);
    analysis.AppendFormat(L"Signature Algorithm: %ls\n", m_sSignatureAlgorithm);
    analysis.AppendFormat(L"Signature Algorithm Params: %ls\n", m_sSignatureParameters);
    analysis.AppendFormat(L"Issuer: %ls\n", m_sIssuer);
    analysis.AppendFormat(L"Not Before: %ls\n", m_sNotBefore);
    analysis.AppendFormat(L"Not After: %ls\n", m_sNotAfter);
    analysis.AppendFormat(L"Subject: %ls\n", m_sSubject);
    analysis.AppendFormat(L"PublicKey: %ls\n", m_sPublicKey);
    analysis.AppendFormat(L"PublicKey Algorithm ID: %ls\n", m_sKeyAlgorithm);
    analysis.AppendFormat(L"PublicKey Algorithm Params: %ls\n", m_sKeyParameters);
    analysis.AppendFormat(L"Issuer Unique ID: %ls\n", m_sIssuerUniqueId);
    analysis.AppendFormat(L"Subject Unique ID: %ls\n", m_sSubjectUniqueId);
    analysis.AppendFormat(L"Extension count: %u\n", m_nExtensions);
    analysis += L"\n\n";
}

CStringW CCertInfoHelper::FormatName(const CERT_NAME_BLOB& name)
{
    // CertNameToStrW takes a pointer to a non-const blob, so the lambda keeps its own copy of the
    // structure; the bytes behind it are shared, not copied.
    auto read = [blob = name](wchar_t* buffer, DWORD size) mutable {
        return CertNameToStrW(X509_ASN_ENCODING, &blob, CERT_SIMPLE_NAME_STR, buffer, size);
    };
    CStringW text;
    // A failure leaves the text empty, and Init succeeds all the same.
    ReadName(read, text);
    return text;
}

CStringW CCertInfoHelper::FormatTime(const FILETIME& time)
{
    SYSTEMTIME utc;
    if (!FileTimeToSystemTime(&time, &utc))
    {
        TraceIfFailed(LastErrorResult());
        return {};
    }
    // The time stays in UTC and loses its seconds: 09:05:59 reads 09:05.
    return Formatted(L"%04d/%02d/%02d %02d:%02d", utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute);
}
} // namespace tqkLib
