/*
 * Decides whether a feature needs the user's consent and, if so, shows the consent plugin.
 * ShowVaultixIfNeeded asks the policy before it calls LaunchVaultix, and keeps a success in the
 * caller's state, so that later calls with that state neither query nor ask again.
 */
#include "appcard/services/Vaultix.h"

#include "module/Vaultix.h"

#include <cf/Guard.h>
#include <cf/Handle.h>

namespace
{
// A suite without the plugin protects no feature.
bool QueryVaultixState(const GUID& featureId)
{
    bool needsConsent = featureId == NULL_ID;
    Ref<IPwdFeaturePolicy> policy;
    if (!needsConsent && SUCCEEDED(TraceIfFailed(CreateSuiteObject(LIBRARY_CONSENT, OBJID_PwdFeaturePolicy, policy))))
        TraceIfFailed(policy->QueryFeature(&needsConsent, featureId));
    return needsConsent;
}
} // namespace

HRESULT LaunchVaultix(HMODULE module, HWND owner)
{
    Ref<IPwdPlugin> plugin;
    RETURN_HR_IF_EXPECTED(E_FAIL, FAILED(CreateVaultixObject(plugin)));
    return plugin->Launch(module, owner ? owner : GetForegroundWindow(), PWDLAUNCH_CONSENT);
}

bool ShowVaultixIfNeeded(VaultixState& state, HWND owner, const GUID& featureId)
{
    if (state == VaultixState::NotAsked)
    {
        if (!QueryVaultixState(featureId))
            return true;
        // A failure leaves the state at NotAsked, so the next call asks once more.
        if (SUCCEEDED(LaunchVaultix(ThisModule(), IsWindowVisible(owner) ? owner : nullptr)))
            state = VaultixState::Consented;
    }
    return state == VaultixState::Consented;
}
