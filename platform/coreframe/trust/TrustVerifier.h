#pragma once

#include <cf/CountedObject.h>
#include <cf/Trust.h>

namespace cf
{
// Trusts a file inside the installation folder, or one with a valid signature from a trusted root.
class CTrustVerifier final : public CCountedObject<ITrustObject, ITrustVerifier>
{
public:
    int InitializeObject(bool offline) override;
    int Initialize(bool trustInstallation) override;
    bool IsVerificationEnabled() override { return true; }
    TrustVerdict Verify(const wchar_t* path, int level) override;

private:
    bool m_bOffline = false;
    bool m_bTrustInstallation = false;
};
} // namespace cf
