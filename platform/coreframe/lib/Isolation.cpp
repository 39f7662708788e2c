/*
 * Holds the process-wide choice of registry location and builds the registry paths from it. The
 * setters and readers share one lock, and a change affects only paths requested afterwards. Until
 * both silo and hive are set, the default paths apply.
 */
#include <cf/CfLib.h>
#include <cf/Guard.h>
#include <cf/Sync.h>
#include <cf/Text.h>

namespace
{
cf::CCriticalSection g_lock;
CStringW g_sSilo;
CStringW g_sHive;
DWORD g_nViewFlag;

void Assign(CStringW& setting, const wchar_t* text) noexcept
{
    const cf::CSyncLock lock(g_lock);
    // Null text empties the setting, which brings the default paths back.
    Guarded([&] { setting = text; });
}
} // namespace

void SetIsolationSilo(const wchar_t* silo)
{
    Assign(g_sSilo, silo);
}

void SetIsolationRegistryHive(const wchar_t* hive)
{
    Assign(g_sHive, hive);
}

void SetIsolationRegistryView(DWORD viewFlag)
{
    const cf::CSyncLock lock(g_lock);
    g_nViewFlag = viewFlag;
}

cf::IValueObject* CfGetSettingsRoot(DWORD* viewFlag)
{
    const cf::CSyncLock lock(g_lock);
    if (viewFlag)
        *viewFlag = g_nViewFlag;
    // The view flag above is filled in for the default path as well.
    if (g_sSilo.IsEmpty() || g_sHive.IsEmpty())
        return CfCreateStringValue(L"Software\\Corvan\\Settings");
    return Guarded([] { return CfCreateStringValue(Formatted(L"%s\\%s\\Settings", g_sHive, g_sSilo)); });
}

cf::IValueObject* GetProductKeyPath()
{
    const cf::CSyncLock lock(g_lock);
    if (g_sSilo.IsEmpty() || g_sHive.IsEmpty())
        return CfCreateStringValue(L"Software\\Corvan");
    // Hive comes before silo, as in CfGetSettingsRoot, so that the settings stay below this key.
    return Guarded([] { return CfCreateStringValue(Formatted(L"%s\\%s", g_sHive, g_sSilo)); });
}

DWORD GetRegistryViewFlag()
{
    const cf::CSyncLock lock(g_lock);
    return g_nViewFlag;
}
