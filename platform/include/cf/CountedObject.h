#pragma once

#include <cf/Guard.h>
#include <cf/Object.h>

#include <atlexcept.h>

#include <atomic>
#include <memory>

// The counted objects alive in this module; each library and program has its own count.
inline std::atomic<uint32_t> g_liveObjectCount;

// The base of every object: reference count, two-step construction and the tie to the host's module manager.
// An object is born with a count of 0, so a constructor must not hand `this` to a Ref: FinalConstruct may.
class CCountedObjectBase
{
public:
    CCountedObjectBase(const CCountedObjectBase&) = delete;
    CCountedObjectBase& operator=(const CCountedObjectBase&) = delete;
    virtual ~CCountedObjectBase();

    virtual OBJRESULT FinalConstruct() { return OBJ_OK; }
    virtual void FinalRelease() {}

    virtual OBJRESULT QueryInterface(const GUID& iid, void** out);
    virtual uint64_t AddRef();
    virtual uint64_t Release();

    // Called while the object is being made, before it is shared.
    virtual cf::IModuleLifetime* GetModuleLifetime();
    virtual void SetModuleLifetime(cf::IModuleLifetime* manager);
    virtual OBJRESULT AttachModuleLifetime(cf::IModuleLifetime* manager);

    // For a thread that knows the object without owning it: false when its last reference has already gone.
    [[nodiscard]] bool TryAddRef() noexcept;

protected:
    CCountedObjectBase() noexcept;

    // The interface of that id, with no reference added.
    virtual void* FindInterface(const GUID&) { return nullptr; }

private:
    // The count of an object that is being destroyed: a passing reference cannot bring it to 0 a second time.
    static constexpr uint64_t DYING = uint64_t{1} << 62;

    std::atomic<uint64_t> m_nReferences = 0;
    Ref<cf::IModuleLifetime> m_spManager;
};

// Adds interfaces to a counted class. The first interface of the whole chain answers the null id.
template <class Base, class... Interfaces>
class CImplements : public Base, public Interfaces...
{
public:
    using Base::Base;

    OBJRESULT QueryInterface(const GUID& iid, void** out) override { return Base::QueryInterface(iid, out); }
    uint64_t AddRef() override { return Base::AddRef(); }
    uint64_t Release() override { return Base::Release(); }

    // Repeated here because some interfaces list these three among their own operations.
    cf::IModuleLifetime* GetModuleLifetime() override { return Base::GetModuleLifetime(); }
    void SetModuleLifetime(cf::IModuleLifetime* manager) override { Base::SetModuleLifetime(manager); }
    OBJRESULT AttachModuleLifetime(cf::IModuleLifetime* manager) override
    {
        return Base::AttachModuleLifetime(manager);
    }

protected:
    void* FindInterface(const GUID& iid) override
    {
        void* found = Base::FindInterface(iid);
        ((found = !found && (iid == Interfaces::ID || iid == NULL_ID) ? static_cast<Interfaces*>(this) : found), ...);
        return found;
    }
};

template <class... Interfaces>
using CCountedObject = CImplements<CCountedObjectBase, Interfaces...>;

// Finishes a new object for a host. One that is refused is destroyed without FinalRelease.
OBJRESULT PublishObject(std::unique_ptr<CCountedObjectBase> object, const GUID& iid, void** out,
                        cf::IModuleLifetime* manager);

// The creator of a class that hosts make by object id.
template <class Class>
OBJRESULT CreateCountedObject(const GUID& iid, void** out, cf::IModuleLifetime* manager) noexcept
{
    RETURN_HR_IF(OBJERR_INVALIDARG, !out);
    *out = nullptr;
    return Guarded(OBJERR_OUTOFMEMORY, [&] { return PublishObject(std::make_unique<Class>(), iid, out, manager); });
}

// An object for the module's own use. Throws when memory runs out or FinalConstruct fails.
template <class Class, class... Args>
Ref<Class> MakeObject(Args&&... args)
{
    Ref<Class> object(new Class(std::forward<Args>(args)...));
    if (const OBJRESULT result = static_cast<CCountedObjectBase&>(*object).FinalConstruct(); FAILED(result))
        AtlThrow(result);
    return object;
}
