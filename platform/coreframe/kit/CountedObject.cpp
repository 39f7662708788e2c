#include <cf/CountedObject.h>

#include <cf/Handle.h>

CCountedObjectBase::CCountedObjectBase() noexcept
{
    ++g_liveObjectCount;
}

CCountedObjectBase::~CCountedObjectBase()
{
    m_spManager.Reset();
    --g_liveObjectCount;
}

OBJRESULT CCountedObjectBase::QueryInterface(const GUID& iid, void** out)
{
    RETURN_HR_IF(OBJERR_INVALIDARG, !out);
    *out = FindInterface(iid);
    RETURN_HR_IF_EXPECTED(OBJERR_NOINTERFACE, !*out);
    ++m_nReferences;
    return OBJ_OK;
}

uint64_t CCountedObjectBase::AddRef()
{
    return ++m_nReferences;
}

bool CCountedObjectBase::TryAddRef() noexcept
{
    uint64_t count = m_nReferences;
    while (count != 0 && count < DYING && !m_nReferences.compare_exchange_weak(count, count + 1))
    {
    }
    return count != 0 && count < DYING;
}

uint64_t CCountedObjectBase::Release()
{
    if (const uint64_t remaining = --m_nReferences)
        return remaining;

    m_nReferences = DYING;
    Guarded([&] { FinalRelease(); });
    const Ref<cf::IModuleLifetime> manager = m_spManager;
    delete this;
    if (manager)
        manager->UnlockModule(ThisModule());
    return 0;
}

cf::IModuleLifetime* CCountedObjectBase::GetModuleLifetime()
{
    return m_spManager.Get();
}

void CCountedObjectBase::SetModuleLifetime(cf::IModuleLifetime* manager)
{
    if (manager != m_spManager.Get())
        m_spManager = manager;
}

OBJRESULT CCountedObjectBase::AttachModuleLifetime(cf::IModuleLifetime* manager)
{
    if (manager)
        RETURN_IF_FAILED(manager->LockModule(ThisModule()));
    SetModuleLifetime(manager);
    return OBJ_OK;
}

OBJRESULT PublishObject(std::unique_ptr<CCountedObjectBase> object, const GUID& iid, void** out,
                        cf::IModuleLifetime* manager)
{
    void* published = nullptr;
    RETURN_IF_FAILED(object->QueryInterface(iid, &published));
    const OBJRESULT result = object->FinalConstruct();
    RETURN_IF_FAILED(result);

    if (manager)
        object->SetModuleLifetime(manager);
    std::ignore = object.release();
    *out = published;
    return result;
}
