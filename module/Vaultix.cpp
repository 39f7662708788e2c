#include "module/Vaultix.h"

#include <cf/Trace.h>

OBJRESULT CreateVaultixObject(Ref<IPwdPlugin>& out) noexcept
{
    return TraceIfFailed(CreateSuiteObject(LIBRARY_CONSENT, IPwdPlugin::ID, out));
}

bool IsVaultixAvailable() noexcept
{
    Ref<IPwdPlugin> plugin;
    return SUCCEEDED(CreateVaultixObject(plugin)) && plugin->Query();
}
