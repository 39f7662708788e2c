#include "EmptyHandedFactory.h"

#include <cf/CfLib.h>
#include <cf/CountedObject.h>

// The linker sends this program's calls of the two entry points to the __wrap_ functions below, and leaves the real
// ones under the other names.
extern "C" cf::IModuleLifetime* __real_CfCreateObjectLoader();

namespace
{
// Set before any thread that creates objects starts.
GUID g_emptyHanded = NULL_ID;
bool g_bNoFactory = false;

bool HandsBackNothing(const GUID& objectId, void** out)
{
    if (objectId != g_emptyHanded || !out)
        return false;
    *out = nullptr;
    return true;
}

class CEmptyHandedLoader final : public CCountedObject<cf::IModuleLifetime, cf::IFrameworkFactory>
{
public:
    explicit CEmptyHandedLoader(cf::IModuleLifetime* real) noexcept : m_spReal(Ref<cf::IModuleLifetime>::Adopt(real)) {}

    OBJRESULT CreateObjectFromHandle(HMODULE module, const GUID& objectId, const GUID& iid, DWORD flags,
                                     void** out) override
    {
        return HandsBackNothing(objectId, out) ? OBJ_OK
                                               : m_spReal->CreateObjectFromHandle(module, objectId, iid, flags, out);
    }

    OBJRESULT CreateObjectFromPath(const wchar_t* path, const GUID& objectId, const GUID& iid, DWORD flags,
                                   void** out) override
    {
        return HandsBackNothing(objectId, out) ? OBJ_OK
                                               : m_spReal->CreateObjectFromPath(path, objectId, iid, flags, out);
    }

    OBJRESULT CreateObject(const GUID& objectId, const GUID& iid, void** out) override
    {
        return HandsBackNothing(objectId, out) ? OBJ_OK
                                               : m_spReal.As<cf::IFrameworkFactory>()->CreateObject(objectId, iid, out);
    }

    OBJRESULT UnlockModule(HMODULE module) override { return m_spReal->UnlockModule(module); }
    OBJRESULT LockModule(HMODULE module) override { return m_spReal->LockModule(module); }
    void FreeUnusedModules() override { m_spReal->FreeUnusedModules(); }

private:
    Ref<cf::IModuleLifetime> m_spReal;
};

// The real loader is also the real factory.
CEmptyHandedLoader* WrapRealLoader() noexcept
{
    return Guarded([] { return MakeObject<CEmptyHandedLoader>(__real_CfCreateObjectLoader()).Detach(); });
}
} // namespace

FaultSwitch HandBackNothingFor(const GUID& objectId) noexcept
{
    return FaultSwitch([previous = std::exchange(g_emptyHanded, objectId)] { g_emptyHanded = previous; });
}

FaultSwitch HaveNoObjectFactory() noexcept
{
    return FaultSwitch([previous = std::exchange(g_bNoFactory, true)] { g_bNoFactory = previous; });
}

extern "C" cf::IModuleLifetime* __wrap_CfCreateObjectLoader()
{
    return WrapRealLoader();
}

extern "C" cf::IFrameworkFactory* __wrap_CfGetObjectFactory()
{
    return g_bNoFactory ? nullptr : WrapRealLoader();
}
