#include "TrustVerifier.h"

#include <cf/Paths.h>

#include <wincrypt.h>

#include <softpub.h>
#include <wintrust.h>

namespace cf
{
namespace
{
bool LiesIn(const CStringW& finalPath, const wchar_t* folderVariable)
{
    const CStringW folderPath = GetFinalPath(ExpandPathVariable(folderVariable).value_or(L""));
    const CStringW prefix = JoinPath(folderPath, L"");
    return !folderPath.IsEmpty() && finalPath.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

bool IsInstalled(HANDLE file)
{
    const CStringW path = GetFinalPath(file);
    return LiesIn(path, L"%INSTALLDIR%") || LiesIn(path, L"%INSTALLDIR64%");
}

// The policy's own answer is not enough: not every implementation of it looks at the root.
bool HasTrustedRoot(HANDLE state)
{
    constexpr DWORD DISTRUST = CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN | CERT_TRUST_IS_REVOKED |
                               CERT_TRUST_IS_NOT_SIGNATURE_VALID | CERT_TRUST_IS_EXPLICIT_DISTRUST;

    CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(state);
    const CRYPT_PROVIDER_SGNR* signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    return signer && signer->pChainContext && !(signer->pChainContext->TrustStatus.dwErrorStatus & DISTRUST);
}

bool IsSigned(const wchar_t* path, HANDLE file, bool offline)
{
    WINTRUST_FILE_INFO subject{.cbStruct = sizeof(subject), .pcwszFilePath = path, .hFile = file};
    WINTRUST_DATA request{};
    request.cbStruct = sizeof(request);
    request.dwUIChoice = WTD_UI_NONE;
    request.dwUnionChoice = WTD_CHOICE_FILE;
    request.pFile = &subject;
    request.dwProvFlags = offline ? WTD_CACHE_ONLY_URL_RETRIEVAL : 0;

    const auto ask = [&](DWORD action) {
        GUID policy = WINTRUST_ACTION_GENERIC_VERIFY_V2;
        request.dwStateAction = action;
        return WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &policy, &request);
    };
    const ScopeExit close([&] { ask(WTD_STATEACTION_CLOSE); });
    return ask(WTD_STATEACTION_VERIFY) == ERROR_SUCCESS && HasTrustedRoot(request.hWVTStateData);
}
} // namespace

int CTrustVerifier::InitializeObject(bool offline)
{
    m_bOffline = offline;
    return TRUST_INITIALIZED;
}

int CTrustVerifier::Initialize(bool trustInstallation)
{
    m_bTrustInstallation = trustInstallation;
    return TRUST_INITIALIZED;
}

TrustVerdict CTrustVerifier::Verify(const wchar_t* path, int)
{
    return Guarded(TrustVerdict::Untrusted, [&] {
        const UniqueHandle file(
            path ? CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr) : nullptr);
        if (file && m_bTrustInstallation && IsInstalled(file.Get()))
            return TrustVerdict::Installed;
        if (file && IsSigned(path, file.Get(), m_bOffline))
            return TrustVerdict::Signed;

        TraceWarning(L"%s is not trusted", path);
        return TrustVerdict::Untrusted;
    });
}
} // namespace cf
