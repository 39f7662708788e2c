#include "module/SuiteObjects.h"

#include <cf/Paths.h>
#include <cf/Sync.h>

namespace
{
cf::CCriticalSection g_loaderLock;
Ref<cf::IModuleLifetime> g_spLoader;

std::optional<CStringW> GetFolder(SuiteFolder folder)
{
    if (folder == SuiteFolder::Framework)
        return cf::GetFrameworkDirectory();
    return cf::ExpandPathVariable(folder == SuiteFolder::Install64 ? L"%INSTALLDIR64%" : L"%INSTALLDIR%");
}
} // namespace

std::optional<CStringW> GetInstallPath(SuiteFolder folder, const wchar_t* fileName)
{
    auto path = GetFolder(folder);
    return path && fileName ? cf::JoinPath(*path, fileName) : path;
}

cf::IModuleLifetime* GetObjectLoader() noexcept
{
    const cf::CSyncLock lock(g_loaderLock);
    if (!g_spLoader)
        g_spLoader = cf::CreateObjectLoader();
    return g_spLoader.Get();
}

namespace
{
// The loader's own answer, which may be a success that hands back nothing.
OBJRESULT CreateOptionalObjectFromPath(const wchar_t* path, const GUID& objectId, const GUID& iid, void** out) noexcept
{
    cf::IModuleLifetime* loader = GetObjectLoader();
    RETURN_HR_IF(OBJERR_INVALIDARG, !loader || !path || !out);
    return loader->CreateObjectFromPath(path, objectId, iid, cf::LOADER_DEFAULT_FLAGS, out);
}

OBJRESULT RequireObject(OBJRESULT result, void** out) noexcept
{
    RETURN_HR_IF(OBJERR_NOINTERFACE, SUCCEEDED(result) && !*out);
    return result;
}
} // namespace

OBJRESULT CreateObjectFromPath(const wchar_t* path, const GUID& objectId, const GUID& iid, void** out) noexcept
{
    return RequireObject(CreateOptionalObjectFromPath(path, objectId, iid, out), out);
}

OBJRESULT CreateOptionalSuiteObject(const SuiteLibrary& library, const GUID& objectId, const GUID& iid,
                                    void** out) noexcept
{
    return Guarded(OBJERR_OUTOFMEMORY, [&] {
        const auto path = GetInstallPath(library.folder, library.fileName);
        RETURN_HR_IF(OBJERR_MODULE_NOT_FOUND, !path);
        RETURN_HR_IF(OBJERR_BAD_MODULE, path->GetLength() >= MAX_PATH);
        return CreateOptionalObjectFromPath(*path, objectId, iid, out);
    });
}

OBJRESULT CreateSuiteObject(const SuiteLibrary& library, const GUID& objectId, const GUID& iid, void** out) noexcept
{
    return RequireObject(CreateOptionalSuiteObject(library, objectId, iid, out), out);
}

HRESULT CreateOptionalFrameworkObject(const GUID& objectId, const GUID& iid, void** out) noexcept
{
    const Ref<cf::IFrameworkFactory> factory = cf::GetObjectFactory();
    RETURN_HR_IF(E_OUTOFMEMORY, !factory);
    RETURN_HR_IF(E_POINTER, !out);

    const OBJRESULT result = factory->CreateObject(objectId, iid, out);
    if (SUCCEEDED(result) && *out)
        return S_OK;

    Guarded([&] { TraceError(L"Cannot create the object %s", cf::GuidToString(objectId)); });
    return FAILED(result) ? MapFrameworkResult(result) : S_OK;
}

HRESULT CreateFrameworkObject(const GUID& objectId, const GUID& iid, void** out) noexcept
{
    const HRESULT result = CreateOptionalFrameworkObject(objectId, iid, out);
    return SUCCEEDED(result) && !*out ? E_NOINTERFACE : result;
}

OBJRESULT CreateSettingsManager(Ref<cf::ISettingsManager>& out) noexcept
{
    return CreateSuiteObject(LIBRARY_SETTINGS, cf::OBJID_SettingsManager, out);
}

OBJRESULT CreateSettingsStoreObject(Ref<cf::ISettingsManager>& out) noexcept
{
    return CreateSuiteObject(LIBRARY_SETTINGS, cf::OBJID_SettingsFileStore, out);
}

namespace
{
OBJRESULT RequireKey(OBJRESULT result, const Ref<cf::ISettingsKey>& key) noexcept
{
    RETURN_HR_IF(OBJERR_NOINTERFACE, SUCCEEDED(result) && !key);
    return result;
}
} // namespace

OBJRESULT OpenSettingsKey(cf::ISettingsManager& store, const wchar_t* path, Ref<cf::ISettingsKey>& key) noexcept
{
    return RequireKey(store.OpenKey(path, &key), key);
}

OBJRESULT CreateSettingsKey(cf::ISettingsManager& store, const wchar_t* path, Ref<cf::ISettingsKey>& key) noexcept
{
    return RequireKey(store.CreateKey(path, &key), key);
}
