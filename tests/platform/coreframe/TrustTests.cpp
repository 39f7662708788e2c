/*
 * Asks the trust verifier for its verdict on small files and on a signed sample. An unsigned file
 * is judged by where it lies, a signed one by its root certificate and its content. The last test
 * adds a root to the user's store for a while, so it must be removed again before other tests run.
 */
#include "tests/support/TestSupport.h"

#include <cf/Guard.h>
#include <cf/Trust.h>

#include <wincrypt.h>

using cf::TrustVerdict;

namespace
{
// Loads the verifier from its library and prepares it anew for each file, so it sees the
// environment and certificates as they are at that moment.
TrustVerdict Verdict(const CStringW& path)
{
    Ref<cf::ITrustVerifier> verifier;
    EXPECT_OK(cf::CreateObjectLoader()->CreateObjectFromPath(StagePath(L"cfVrTrst.dll"), cf::OBJID_TrustVerifier,
                                                             cf::ITrustVerifier::ID, cf::LOADER_DEFAULT_FLAGS,
                                                             verifier.PutVoid()));
    verifier->Initialize(true);
    verifier.As<cf::ITrustObject>()->InitializeObject(true);
    return verifier->Verify(path, cf::TRUST_LEVEL_MODULE);
}

// Deletes the certificate, which frees its context. Wine would leave it in the registry, where the tests after this one
// on the desk would still trust it.
void ForgetRoot(PCCERT_CONTEXT root)
{
    constexpr DWORD SHA1_BYTES = 20;
    BYTE hash[SHA1_BYTES];
    DWORD size = sizeof hash;
    // Read first, because deleting the certificate below frees root.
    ASSERT_TRUE(CertGetCertificateContextProperty(root, CERT_HASH_PROP_ID, hash, &size));
    CStringW key = LR"(Software\Microsoft\SystemCertificates\Root\Certificates\)";
    // The registry key is named by the hash, two uppercase digits a byte, so 20 bytes give 40
    // characters.
    for (const BYTE byte : std::span(hash, size))
        key.AppendFormat(L"%02X", byte);
    CertDeleteCertificateFromStore(root);
    RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

TEST(Trust, AnUnsignedFileIsTrustedOnlyWhereItReallyLiesInTheInstallation)
{
    SetEnvironmentVariableW(L"CF_INSTALLDIR", TempPath(L"suite"));
    WriteTestFile(TempPath(L"suite\\pages\\own.dll"), "MZ");
    // The folder name begins with "suite", so comparing paths as plain text would take this file
    // for an installed one.
    WriteTestFile(TempPath(L"suite-evil\\other.dll"), "MZ");

    // Differs from the installation folder in case only, which must not matter.
    EXPECT_EQ(Verdict(TempPath(L"SUITE\\pages\\own.dll")), TrustVerdict::Installed);
    EXPECT_EQ(Verdict(TempPath(L"suite-evil\\other.dll")), TrustVerdict::Untrusted);
    // Starts inside the installation but leaves it through "..", so the path has to be resolved
    // before it is compared.
    EXPECT_EQ(Verdict(TempPath(L"suite\\..\\suite-evil\\other.dll")), TrustVerdict::Untrusted);
    EXPECT_EQ(Verdict(TempPath(L"suite\\absent.dll")), TrustVerdict::Untrusted);
}

TEST(Trust, ASignatureFromAnUnknownRootDoesNotCount)
{
    // The same file gets another verdict in the next test, once its root is in the store.
    EXPECT_EQ(Verdict(ProgramPath(L"signed.dll")), TrustVerdict::Untrusted);
}

TEST(Trust, ASignatureFromATrustedRootCountsWhileTheContentIsUnchanged)
{
    const CStringW sample = ProgramPath(L"signed.dll");
    const std::string root = ReadTestFile(ProgramPath(L"signed-root.cer"));
    const HCERTSTORE roots = CertOpenSystemStoreW(0, L"Root");
    PCCERT_CONTEXT added = nullptr;
    ASSERT_TRUE(CertAddEncodedCertificateToStore(roots, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(root.data()),
                                                 static_cast<DWORD>(root.size()), CERT_STORE_ADD_ALWAYS, &added));
    // Set up as soon as the root has been added, so it is taken out again even if a later step
    // leaves the test early.
    const ScopeExit distrust([&] {
        ForgetRoot(added);
        CertCloseStore(roots, 0);
    });
    // Writes the change through, so that a store opened elsewhere finds the new root.
    CertControlStore(roots, 0, CERT_STORE_CTRL_COMMIT, nullptr);

    std::string tampered = ReadTestFile(sample);
    // Flips a single bit in the middle; size and name of the content's parts stay, but the signed
    // hash no longer fits.
    tampered[tampered.size() / 2] ^= 1;
    EXPECT_EQ(Verdict(sample), TrustVerdict::Signed);
    EXPECT_EQ(Verdict(WriteTestFile(TempPath(L"tampered.dll"), tampered)), TrustVerdict::Untrusted);
}
} // namespace
