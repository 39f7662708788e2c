#include "module/ResourceModules.h"

#include "module/PrivateProfile.h"
#include "module/SuiteObjects.h"

#include <atlbase.h>
#include <cf/Paths.h>
#include <cf/Text.h>

#include <forward_list>

namespace
{
constexpr const wchar_t* LOCALIZED_EXTENSION = L".LOC";

UniqueModule LoadAsResources(const CStringW& path)
{
    DWORD flags = LOAD_LIBRARY_AS_DATAFILE | LOAD_WITH_ALTERED_SEARCH_PATH;
    if (cf::IsWindowsVersionAtLeast(cf::WindowsVersion::Vista))
        flags |= LOAD_LIBRARY_AS_IMAGE_RESOURCE;

    UniqueModule module(LoadLibraryExW(path, nullptr, flags));
    if (!module)
        TraceError(L"Cannot load %s: error %lu", path, GetLastError());
    return module;
}

cf::CPathParts Split(const wchar_t* path)
{
    cf::CPathParts parts;
    parts.Set(path);
    return parts;
}

std::optional<CStringW> ReadIniPath(const CStringW& file, const wchar_t* section, const wchar_t* key)
{
    const cf::CFileAccessScope access;
    wchar_t value[MAX_PATH];
    if (ReadIniString(section, key, nullptr, value, file))
        return value;

    TraceError(L"%s has no value for %s", file, key);
    return std::nullopt;
}

std::optional<CStringW> LookUpToken(const wchar_t* token)
{
    const auto table =
        GetInstallPath(cf::Is64BitWindows() ? SuiteFolder::Install64 : SuiteFolder::Install, L"packlist.dat");
    const auto value = table ? ReadIniPath(*table, L"MODULES", token) : std::nullopt;
    return value ? cf::ExpandPathVariable(*value) : std::nullopt;
}

// In the user's language, or else beside this library.
UniqueModule LoadLocModule(const wchar_t* name)
{
    const CStringW fileName = Split(name).GetTitle() + LOCALIZED_EXTENSION;
    const auto languages = cf::ExpandPathVariable(L"%MUIDIR%");
    if (const auto localized = languages ? cf::FindLocalizedFile(*languages, fileName) : std::nullopt)
    {
        if (UniqueModule module = LoadAsResources(localized->path))
            return module;
    }

    const auto ownFolder = cf::GetModuleDirectory(ThisModule());
    return ownFolder ? LoadAsResources(cf::JoinPath(*ownFolder, fileName)) : UniqueModule();
}

UniqueModule LoadModuleByToken(const wchar_t* token)
{
    const auto path = LookUpToken(token);
    if (!path)
        return {};

    const cf::CPathParts parts = Split(*path);
    const bool isLocalized = parts.GetExtension().CompareNoCase(LOCALIZED_EXTENSION) == 0;
    const auto localized =
        isLocalized ? cf::FindLocalizedFile(parts.GetDirectory(), parts.GetFileName()) : std::nullopt;
    return LoadAsResources(localized ? localized->path : *path);
}

UniqueModule LoadImagesModule(const wchar_t* token)
{
    const auto path = LookUpToken(token);
    if (!path)
        return {};

    const cf::CPathParts parts = Split(*path);
    const auto language = ReadIniPath(cf::JoinPath(parts.GetDirectory(), L"DIALECT.MAP"), L"language", L"IMAGES");
    if (!language)
        return {};
    return LoadAsResources(
        cf::JoinPath(parts.GetDirectory(), Formatted(LR"(%s\IMAGES\%s)", *language, parts.GetFileName())));
}

struct ModuleSource
{
    UniqueModule (*load)(const wchar_t* name);
    const wchar_t* name;
    const wchar_t* lookup;
};

// In the order in which they are searched.
constexpr ModuleSource MODULE_SOURCES[] = {
    {LoadLocModule, L"uiTocsin", L"module"},
    {LoadLocModule, L"sharedui.loc", L"module"},
    {LoadLocModule, L"taskdesk.loc", L"module"},
    {LoadModuleByToken, L"livery.loc", L"token lookup"},
    {LoadModuleByToken, L"plainset.loc", L"token lookup"},
    {LoadImagesModule, L"plainset.dll", L"token lookup"},
};

// The installation's modules, from the first request until the library unloads.
class CInstalledModules
{
public:
    CInstalledModules() noexcept
    {
        for (const ModuleSource& source : MODULE_SOURCES)
            Guarded([&] { AddResourceModule(source); });
        Guarded([] { _AtlBaseModule.AddResourceInstance(ThisModule()); });
    }

    ~CInstalledModules()
    {
        _AtlBaseModule.SetResourceInstance(ThisModule());
        _AtlBaseModule.RemoveResourceInstance(ThisModule());
    }

private:
    void AddResourceModule(const ModuleSource& source)
    {
        UniqueModule module = source.load(source.name);
        const HMODULE handle = module.Get();
        if (!handle)
            return TraceError(L"No resource module for %s name: %s", source.lookup, source.name);

        m_newestFirst.emplace_front(std::move(module));
        _AtlBaseModule.SetResourceInstance(handle);
    }

    std::forward_list<CListedResourceModule> m_newestFirst;
};
} // namespace

void LoadResourceModules() noexcept
{
    static const CInstalledModules modules;
}

HMODULE FindIconModule(UINT iconId) noexcept
{
    return _AtlBaseModule.FindInstance(
        [iconId](HMODULE module) { return FindResourceW(module, MAKEINTRESOURCEW(iconId), RT_GROUP_ICON) != nullptr; });
}

HMODULE FirstResourceModule() noexcept
{
    return _AtlBaseModule.GetHInstanceAt(0);
}

CListedResourceModule::CListedResourceModule(UniqueModule module) : m_hModule(std::move(module))
{
    _AtlBaseModule.AddResourceInstance(m_hModule.Get());
}

CListedResourceModule::~CListedResourceModule()
{
    _AtlBaseModule.RemoveResourceInstance(m_hModule.Get());
}
