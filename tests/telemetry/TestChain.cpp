#include "TestChain.h"

#include "TelemetrySupport.h"

#include "module/TextUtilities.h"

namespace
{
// Calls one of crypt32's functions for the size, then for the data.
cf::Bytes Fetch(const std::function<BOOL(BYTE*, DWORD*)>& call)
{
    DWORD size = 0;
    EXPECT_TRUE(call(nullptr, &size)) << GetLastError();
    cf::Bytes bytes(size);
    EXPECT_TRUE(call(bytes.data(), &size)) << GetLastError();
    bytes.resize(size);
    return bytes;
}

// A name with a key pair that exists in memory only.
class CParty
{
public:
    explicit CParty(const CStringW& commonName)
    {
        constexpr DWORD KEY_BITS = 1024;
        HCRYPTKEY key = 0;
        EXPECT_TRUE(CryptAcquireContextW(&m_hProvider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT));
        EXPECT_TRUE(CryptGenKey(m_hProvider, AT_SIGNATURE, KEY_BITS << 16, &key));
        CryptDestroyKey(key);

        m_publicKey = Fetch([&](BYTE* out, DWORD* size) {
            return CryptExportPublicKeyInfo(m_hProvider, AT_SIGNATURE, X509_ASN_ENCODING,
                                            reinterpret_cast<CERT_PUBLIC_KEY_INFO*>(out), size);
        });
        m_name = Fetch([&](BYTE* out, DWORD* size) {
            return CertStrToNameW(X509_ASN_ENCODING, L"CN=" + commonName, CERT_X500_NAME_STR, nullptr, out, size,
                                  nullptr);
        });
    }
    ~CParty() { CryptReleaseContext(m_hProvider, 0); }

    CParty(const CParty&) = delete;
    CParty& operator=(const CParty&) = delete;

    cf::Bytes Certify(CParty& subject)
    {
        BYTE serialNumber[] = {0x01, 0x2A};
        BYTE noParameters[] = {0x05, 0x00};
        char algorithm[] = szOID_RSA_SHA256RSA;
        CERT_INFO info{
            .dwVersion = CERT_V3,
            .SerialNumber = {sizeof serialNumber, serialNumber},
            .SignatureAlgorithm = {algorithm, {sizeof noParameters, noParameters}},
            .Issuer = Name(),
            .NotBefore = TimeOf({2017, 11, 0, 10, 8, 5, 59}),
            .NotAfter = TimeOf({2049, 1, 0, 2, 23, 4}),
            .Subject = subject.Name(),
            .SubjectPublicKeyInfo = subject.PublicKey(),
        };
        info.SubjectPublicKeyInfo.Algorithm.Parameters = info.SignatureAlgorithm.Parameters;
        return Fetch([&](BYTE* out, DWORD* size) {
            return CryptSignAndEncodeCertificate(m_hProvider, AT_SIGNATURE, X509_ASN_ENCODING, X509_CERT_TO_BE_SIGNED,
                                                 &info, &info.SignatureAlgorithm, nullptr, out, size);
        });
    }

    const CERT_PUBLIC_KEY_INFO& PublicKey() const
    {
        return *reinterpret_cast<const CERT_PUBLIC_KEY_INFO*>(m_publicKey.data());
    }

private:
    static FILETIME TimeOf(const SYSTEMTIME& utc)
    {
        FILETIME time{};
        SystemTimeToFileTime(&utc, &time);
        return time;
    }

    CERT_NAME_BLOB Name() { return {static_cast<DWORD>(m_name.size()), m_name.data()}; }

    HCRYPTPROV m_hProvider = 0;
    cf::Bytes m_publicKey;
    cf::Bytes m_name;
};
} // namespace

CTestChain::CTestChain(const CStringW& serverName)
{
    CParty parties[] = {CParty(serverName), CParty(L"Test Issuer"), CParty(L"Test Root")};
    m_hStore.Reset(CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr));
    for (const Link link : {Root, Issuer, Server})
    {
        const cf::Bytes encoded = parties[std::min<int>(link + 1, Root)].Certify(parties[link]);
        EXPECT_TRUE(CertAddEncodedCertificateToStore(m_hStore.Get(), X509_ASN_ENCODING, encoded.data(),
                                                     static_cast<DWORD>(encoded.size()), CERT_STORE_ADD_ALWAYS,
                                                     m_hServer.Put()));
        const CRYPT_BIT_BLOB& key = parties[link].PublicKey().PublicKey;
        m_keyTexts[link] = ToUtf8(ToHexString({key.pbData, key.cbData}));
    }
}

void CTestChain::Configure(const Pinning& pinning) const
{
    WriteClientSettings(ToUtf8(Formatted(L"[Policies]\nMode=%lu\nRootCheckMode=%lu\n"
                                         L"[WhiteList]\nA=\"other.test\"\nB=\"pinned.test\"\n"
                                         L"[Pins]\nA=\"0123\"\nB=\"%hs\"\n"
                                         L"[WellKnownRoots]\nA=\"%hs\"\n"
                                         L"[Telemetry]\nMaxPingsForDailyPeriod=%lu\n",
                                         pinning.mode, pinning.rootCheckMode, KeyText(pinning.pin),
                                         KeyText(pinning.wellKnownRoot), pinning.dailyLimit)));
}
