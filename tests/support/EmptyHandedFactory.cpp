#include "EmptyHandedFactory.h"

#include <cf/CfLib.h>
#include <cf/CountedObject.h>

// The linker sends this program's calls of the two entry points to the __wrap_ functions below, and leaves the real
// ones under the other names.
extern "C" cf::IModuleLifetime* __real_CfCreateObjectLoader();

namespace
{
// What the loader and the factory answer for one object: nothing, or the stand-in. Without a switch on, the null id
// is the real framework's to answer too.
struct StandIn
{
    GUID objectId = NULL_ID;
    Ref<cf::IObject> spObject;
};

// Set before any thread that creates objects starts.
StandIn g_standIn;
bool g_bNoFactory = false;

bool StandsIn(const GUID& objectId, const GUID& iid, void** out, OBJRESULT& result)
{
    if (g_standIn.objectId == NULL_ID || objectId != g_standIn.objectId || !out)
        return false;
    *out = nullptr;
    result = g_standIn.spObject ? g_standIn.spObject->QueryInterface(iid, out) : OBJ_OK;
    return true;
}

FaultSwitch StandInFor(StandIn standIn)
{
    return FaultSwitch([previous = std::exchange(g_standIn, std::move(standIn))] { g_standIn = previous; });
}

// It stands for the framework's own loader, which a library keeps until it unloads: it is left out of the count of
// this program's objects, as the real one is.
class CEmptyHandedLoader final : public CCountedObject<cf::IModuleLifetime, cf::IFrameworkFactory>
{
public:
    explicit CEmptyHandedLoader(cf::IModuleLifetime* real) noexcept : m_spReal(Ref<cf::IModuleLifetime>::Adopt(real))
    {
        --g_liveObjectCount;
    }
    ~CEmptyHandedLoader() override { ++g_liveObjectCount; }

    OBJRESULT CreateObjectFromHandle(HMODULE module, const GUID& objectId, const GUID& iid, DWORD flags,
                                     void** out) override
    {
        OBJRESULT result = OBJ_OK;
        return StandsIn(objectId, iid, out, result)
                   ? result
                   : m_spReal->CreateObjectFromHandle(module, objectId, iid, flags, out);
    }

    OBJRESULT CreateObjectFromPath(const wchar_t* path, const GUID& objectId, const GUID& iid, DWORD flags,
                                   void** out) override
    {
        OBJRESULT result = OBJ_OK;
        return StandsIn(objectId, iid, out, result) ? result
                                                    : m_spReal->CreateObjectFromPath(path, objectId, iid, flags, out);
    }

    OBJRESULT CreateObject(const GUID& objectId, const GUID& iid, void** out) override
    {
        OBJRESULT result = OBJ_OK;
        return StandsIn(objectId, iid, out, result)
                   ? result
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
    return StandInFor({objectId});
}

FaultSwitch HandBackInsteadOf(const GUID& objectId, cf::IObject& standIn) noexcept
{
    return StandInFor({objectId, Ref<cf::IObject>(&standIn)});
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
