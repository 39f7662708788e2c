#pragma once

#include <cf/Guid.h>
#include <cf/Ref.h>
#include <cf/Result.h>

#include <cstdint>

// Every interface derives from cf::IObject and names its id as `ID`. No exception crosses one.
namespace cf
{
struct IObject
{
    // The null id asks an object for its first interface.
    static constexpr GUID ID = NULL_ID;

    virtual OBJRESULT QueryInterface(const GUID& iid, void** out) = 0;
    virtual uint64_t AddRef() = 0;
    virtual uint64_t Release() = 0;
};

// The only flags that callers pass to the object loader.
inline constexpr DWORD LOADER_DEFAULT_FLAGS = 3;

// The object loader: makes objects of other libraries and keeps those libraries loaded.
struct IModuleLifetime : IObject
{
    static constexpr GUID ID = "{5C0D7B52-8E0A-4E53-9C7B-2F61A4D3B918}"_guid;

    // The caller keeps the module loaded for as long as the object lives.
    virtual OBJRESULT CreateObjectFromHandle(HMODULE module, const GUID& objectId, const GUID& iid, DWORD flags,
                                             void** out) = 0;
    virtual OBJRESULT CreateObjectFromPath(const wchar_t* path, const GUID& objectId, const GUID& iid, DWORD flags,
                                           void** out) = 0;

    // Called from inside the module's own code, so it never frees the module.
    virtual OBJRESULT UnlockModule(HMODULE module) = 0;
    virtual OBJRESULT LockModule(HMODULE module) = 0;

    // For a host, at a moment when none of its threads is inside a call of a loaded library.
    virtual void FreeUnusedModules() = 0;
};

// What a library's GetFactory export hands out.
struct IObjectFactory : IObject
{
    static constexpr GUID ID = "{AE9A53F3-AF14-4C9D-A26E-77B5D287A9CF}"_guid;

    virtual OBJRESULT CreateInstance(const GUID& iid, void** out) = 0;
    virtual OBJRESULT CreateInstance(const GUID& iid, void** out, IModuleLifetime* manager) = 0;
};

// Makes any registered object of the installation by its id.
struct IFrameworkFactory : IObject
{
    static constexpr GUID ID = "{0B7E6C34-51D9-4A8F-B2E6-94C1D07A3F25}"_guid;

    virtual OBJRESULT CreateObject(const GUID& objectId, const GUID& iid, void** out) = 0;
};

// The two exports of an object library.
using GetFactoryFunction = OBJRESULT (*)(const GUID* objectId, IObjectFactory** out);
using GetObjectCountFunction = uint32_t (*)();

template <class Function>
Function GetExport(HMODULE module, const char* name) noexcept
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Null when memory has run out.
Ref<IFrameworkFactory> GetObjectFactory();
Ref<IModuleLifetime> CreateObjectLoader();

// An object of the installation by its id, through the framework's factory.
template <class Interface>
OBJRESULT CreateObject(const GUID& objectId, Ref<Interface>& out)
{
    const Ref<IFrameworkFactory> factory = GetObjectFactory();
    return factory ? factory->CreateObject(objectId, Interface::ID, out.PutVoid()) : OBJERR_OUTOFMEMORY;
}
} // namespace cf
