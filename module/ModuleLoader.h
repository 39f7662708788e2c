#pragma once

#include "module/SuiteObjects.h"

#include <cf/Handle.h>

inline constexpr SuiteLibrary LIBRARY_TRUST{SuiteFolder::Framework, L"cfVrTrst.dll"};

// OBJERR_MODULE_NOT_FOUND for a missing file, OBJERR_BAD_MODULE for one that the framework's verifier rejects.
// Where no verifier can be set up, a file that exists is accepted with a warning.
OBJRESULT VerifyModuleTrust(const wchar_t* path) noexcept;

// Holds one suite library from its first use on, without the object loader; for one thread at a time.
// Its objects' code lives in that library: declare the loader before whatever holds them.
class CModuleLoader
{
public:
    explicit CModuleLoader(const SuiteLibrary& library) noexcept : m_library(library) {}
    virtual ~CModuleLoader() = default;

    // Does nothing once it has succeeded. CreateObjectFromModule calls it by itself.
    OBJRESULT LoadModule() noexcept;
    bool IsLoaded() const noexcept { return static_cast<bool>(m_hModule); }

    // A factory that answers success but hands back nothing gives OBJERR_NOINTERFACE.
    OBJRESULT CreateObjectFromModule(const GUID& objectId, const GUID& iid, void** out) noexcept;

    template <class Interface>
    OBJRESULT CreateObjectFromModule(const GUID& objectId, Ref<Interface>& out) noexcept
    {
        return CreateObjectFromModule(objectId, Interface::ID, out.PutVoid());
    }

    // The factory's own answer, which may be a success that hands back nothing: for an object that its library may
    // decline to give without having failed.
    OBJRESULT CreateOptionalObject(const GUID& objectId, const GUID& iid, void** out) noexcept;

    template <class Interface>
    OBJRESULT CreateOptionalObject(const GUID& objectId, Ref<Interface>& out) noexcept
    {
        return CreateOptionalObject(objectId, Interface::ID, out.PutVoid());
    }

private:
    virtual OBJRESULT Verify(const wchar_t*) { return OBJ_OK; }

    const SuiteLibrary m_library;
    UniqueModule m_hModule;
    cf::GetFactoryFunction m_pfnGetFactory = nullptr;
};

// Loads its library only when the framework's verifier trusts the file.
class CTrustedModuleLoader final : public CModuleLoader
{
public:
    using CModuleLoader::CModuleLoader;

private:
    OBJRESULT Verify(const wchar_t* path) override { return VerifyModuleTrust(path); }
};
