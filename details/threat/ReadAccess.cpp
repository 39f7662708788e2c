#include "details/threat/ReadAccess.h"

#include "module/Vaultix.h"

#include <cf/ErrorReport.h>

#include <sddl.h>

namespace
{
HRESULT DuplicateEffectiveToken(UniqueHandle& out)
{
    constexpr DWORD RIGHTS = TOKEN_DUPLICATE | TOKEN_IMPERSONATE | TOKEN_QUERY;

    // The process stands in only for a thread that impersonates nobody.
    UniqueHandle effective;
    if (!OpenThreadToken(GetCurrentThread(), RIGHTS, TRUE, effective.Put()))
    {
        RETURN_LAST_ERROR_IF(GetLastError() != ERROR_NO_TOKEN);
        RETURN_LAST_ERROR_IF(!OpenProcessToken(GetCurrentProcess(), RIGHTS, effective.Put()));
    }
    RETURN_LAST_ERROR_IF(!DuplicateToken(effective.Get(), SecurityImpersonation, out.Put()));
    return S_OK;
}

HRESULT CheckReadControl(const CStringW& sddl, HANDLE token)
{
    UniqueLocal<PSECURITY_DESCRIPTOR> descriptor;
    RETURN_LAST_ERROR_IF(
        !ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, descriptor.Put(), nullptr));

    GENERIC_MAPPING mapping{GENERIC_READ, 0, 0, 0};
    alignas(PRIVILEGE_SET) BYTE privileges[4096];
    DWORD size = sizeof(privileges);
    DWORD granted = 0;
    BOOL isAllowed = FALSE;
    RETURN_LAST_ERROR_IF(!AccessCheck(descriptor.Get(), token, READ_CONTROL, &mapping,
                                      reinterpret_cast<PRIVILEGE_SET*>(privileges), &size, &granted, &isAllowed));
    return isAllowed && granted == READ_CONTROL ? S_OK : E_ACCESSDENIED;
}
} // namespace

HRESULT CReadAccess::Prepare()
{
    if (!m_prepared)
    {
        m_bSeesEverything = IsVaultixAvailable();
        m_prepared = m_bSeesEverything ? S_OK : ReportIfFailed(DuplicateEffectiveToken(m_hToken));
    }
    return *m_prepared;
}

bool CReadAccess::MayRead(const std::optional<CStringW>& sddl)
{
    return !sddl || (SUCCEEDED(Prepare()) && (m_bSeesEverything || SUCCEEDED(CheckReadControl(*sddl, m_hToken.Get()))));
}
