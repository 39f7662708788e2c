#include "module/ProductInfo.h"

#include "module/ModuleLoader.h"
#include "strings/BrandStrings.h"

#include <cf/ErrorReport.h>
#include <cf/Paths.h>
#include <cf/Sync.h>

namespace
{
cf::CCriticalSection g_lock;
cf::CResourceDll g_brandModule;
ProductInfo g_productInfo;
bool g_bDone;

// In safe mode the settings service does not run, so its database file is read directly.
OBJRESULT OpenSettingsDatabase(CModuleLoader& library, Ref<cf::ISettingsManager>& settings)
{
    RETURN_IF_FAILED(library.CreateObjectFromModule(cf::OBJID_SettingsFileStore, settings));
    const auto path = cf::ExpandPathVariable(LR"(%CFDATA%\cfSetMgr\%CFSETDB%.dat)");
    RETURN_HR_IF(OBJERR_MODULE_NOT_FOUND, !path);
    return settings->OpenDatabase(*path, cf::DATABASE_OPEN_EXISTING, nullptr);
}

OBJRESULT ReadSuiteLayout(DWORD& layout)
{
    CTrustedModuleLoader library(LIBRARY_SETTINGS);
    Ref<cf::ISettingsManager> settings;
    if (GetSystemMetrics(SM_CLEANBOOT))
        RETURN_IF_FAILED(OpenSettingsDatabase(library, settings));
    else
        REPORT_AND_RETURN_IF_FAILED(CreateSettingsManager(settings));

    Ref<cf::ISettingsKey> key;
    RETURN_IF_FAILED(OpenSettingsKey(*settings, LR"(GuardSuite\Layout)", key));
    return TraceIfFailed(key->GetDword(L"Product", &layout));
}

void LoadBrand(const CStringW& folder)
{
    const auto file = cf::FindLocalizedFile(folder, L"gsBrand.loc");
    if (!file || !g_brandModule.Load(file->path))
        TraceError(L"No brand module can be loaded from %s", folder);

    g_productInfo.brandModule = g_brandModule.Handle();
    g_productInfo.productName = g_brandModule.GetString(IDS_BRAND_PRODUCT_NAME).value_or(L"");
    if (g_productInfo.productName.IsEmpty())
        TraceError(L"The brand has no product name");
}

// While a path variable is undefined the installation is not complete, and the next call tries again.
void InitProductInfo()
{
    if (g_bDone)
        return;

    ReadSuiteLayout(g_productInfo.suiteLayout);
    TraceInfo(L"The suite layout is %lu", g_productInfo.suiteLayout);

    const auto brandFolder = cf::ExpandPathVariable(L"%BRANDINGDIR%");
    if (!brandFolder || !GetInstallPath() || !cf::ExpandPathVariable(L"%MUIDIR%"))
        return TraceError(L"The installation's folders are not known");

    LoadBrand(*brandFolder);
    g_bDone = true;
}
} // namespace

ProductInfo GetProductInfo()
{
    const cf::CSyncLock lock(g_lock);
    InitProductInfo();
    return g_productInfo;
}

std::optional<CStringW> LoadBrandString(UINT id)
{
    const cf::CSyncLock lock(g_lock);
    InitProductInfo();
    return g_brandModule.GetString(id);
}
