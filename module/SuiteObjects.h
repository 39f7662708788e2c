#pragma once

#include "module/FrameworkResults.h"

#include <cf/Settings.h>

#include <optional>

enum class SuiteFolder
{
    Framework, // where cfLib.dll lies
    Install,   // %INSTALLDIR%
    Install64, // %INSTALLDIR64%
};

// A library of the suite, by the folder in which it is installed.
struct SuiteLibrary
{
    SuiteFolder folder;
    const wchar_t* fileName;
};

inline constexpr SuiteLibrary LIBRARY_SETTINGS{SuiteFolder::Framework, L"cfSet.dll"};

// The folder, or a file in it; nothing when the framework does not know the folder.
std::optional<CStringW> GetInstallPath(SuiteFolder folder = SuiteFolder::Install, const wchar_t* fileName = nullptr);

// The framework's object loader, kept until the library unloads; null only when memory has run out.
cf::IModuleLifetime* GetObjectLoader() noexcept;

OBJRESULT CreateObjectFromPath(const wchar_t* path, const GUID& objectId, const GUID& iid, void** out) noexcept;
OBJRESULT CreateSuiteObject(const SuiteLibrary& library, const GUID& objectId, const GUID& iid, void** out) noexcept;
OBJRESULT CreateOptionalSuiteObject(const SuiteLibrary& library, const GUID& objectId, const GUID& iid,
                                    void** out) noexcept;
HRESULT CreateFrameworkObject(const GUID& objectId, const GUID& iid, void** out) noexcept;
HRESULT CreateOptionalFrameworkObject(const GUID& objectId, const GUID& iid, void** out) noexcept;

// An object of a suite library, which the object loader keeps loaded. An unknown folder gives
// OBJERR_MODULE_NOT_FOUND and too long a path OBJERR_BAD_MODULE, and a loader that answers success but hands back
// nothing OBJERR_NOINTERFACE. CTrustedModuleLoader is the verifying way.
template <class Interface>
OBJRESULT CreateSuiteObject(const SuiteLibrary& library, const GUID& objectId, Ref<Interface>& out) noexcept
{
    return CreateSuiteObject(library, objectId, Interface::ID, out.PutVoid());
}

// The same, except that a loader that answers success and hands back nothing keeps that answer: for an object that
// its library may decline to give without having failed.
template <class Interface>
OBJRESULT CreateOptionalSuiteObject(const SuiteLibrary& library, const GUID& objectId, Ref<Interface>& out) noexcept
{
    return CreateOptionalSuiteObject(library, objectId, Interface::ID, out.PutVoid());
}

// A registered object by its id alone, our own included. Unlike the others, it answers with an HRESULT, and a factory
// that hands back nothing has failed with E_NOINTERFACE.
template <class Interface>
HRESULT CreateFrameworkObject(const GUID& objectId, Ref<Interface>& out) noexcept
{
    return CreateFrameworkObject(objectId, Interface::ID, out.PutVoid());
}

// The same, except that a factory that answers success and hands back nothing gives S_OK and no object: for a
// caller that tells that apart from a failure.
template <class Interface>
HRESULT CreateOptionalFrameworkObject(const GUID& objectId, Ref<Interface>& out) noexcept
{
    return CreateOptionalFrameworkObject(objectId, Interface::ID, out.PutVoid());
}

// The store that the suite's processes share, and a store that reads one database file.
OBJRESULT CreateSettingsManager(Ref<cf::ISettingsManager>& out) noexcept;
OBJRESULT CreateSettingsStoreObject(Ref<cf::ISettingsManager>& out) noexcept;

// A key of a store, as its OpenKey and CreateKey answer, except that a store that answers success and hands back no
// key has failed with OBJERR_NOINTERFACE.
OBJRESULT OpenSettingsKey(cf::ISettingsManager& store, const wchar_t* path, Ref<cf::ISettingsKey>& key) noexcept;
OBJRESULT CreateSettingsKey(cf::ISettingsManager& store, const wchar_t* path, Ref<cf::ISettingsKey>& key) noexcept;
