#include "Callbacks.h"

#include <cf/Guard.h>

namespace cf::ipc
{
namespace
{
UniqueModule ModuleAt(const void* address) noexcept
{
    UniqueModule module;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<const wchar_t*>(address), module.Put());
    return module;
}

// An interface begins with the address of its virtual table, which lies in the module that implements it.
UniqueModule ModuleOf(const IObject* object) noexcept
{
    return ModuleAt(*reinterpret_cast<const void* const*>(object));
}
} // namespace

HRESULT CHandlerTable::Add(const GUID& id, IIpcMessageHandler* handler) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !handler);
    return Guarded([&] {
        auto entry = std::make_shared<Entry>(ModuleOf(handler), handler);
        const CSyncLock lock(m_lock);
        m_entries[id].swap(entry);
        return S_OK;
    });
}

HRESULT CHandlerTable::Remove(const GUID& id) noexcept
{
    Entries::node_type removed;
    const CSyncLock lock(m_lock);
    removed = m_entries.extract(id);
    return removed ? S_OK : S_FALSE;
}

void CHandlerTable::Clear() noexcept
{
    Entries removed;
    const CSyncLock lock(m_lock);
    removed.swap(m_entries);
}

HRESULT CHandlerTable::Call(const GUID& id, const wchar_t* source, IObject* body) const noexcept
{
    CSyncLock lock(m_lock);
    const auto found = m_entries.find(id);
    RETURN_HR_IF_EXPECTED(E_NOTIMPL, found == m_entries.end());
    const std::shared_ptr<Entry> entry = found->second;
    lock.Unlock();

    return entry->handler->OnMessage(id, source, body);
}

std::shared_ptr<CClassTable> CClassTable::Shared()
{
    static CCriticalSection guard;
    static std::weak_ptr<CClassTable> shared;

    const CSyncLock lock(guard);
    auto table = shared.lock();
    if (!table)
        shared = table = std::make_shared<CClassTable>();
    return table;
}

void CClassTable::Add(const GUID& classId, IpcClassCreator creator)
{
    Entry entry{ModuleAt(reinterpret_cast<const void*>(creator)), creator};
    const CSyncLock lock(m_lock);
    m_entries.try_emplace(classId, std::move(entry));
}

IpcClassCreator CClassTable::Find(const GUID& classId) const noexcept
{
    const CSyncLock lock(m_lock);
    const auto found = m_entries.find(classId);
    return found == m_entries.end() ? nullptr : found->second.create;
}

bool CClassTable::CreateSerializable(const GUID& objectId, ISerializableObject** out)
{
    const IpcClassCreator create = Find(objectId);
    Ref<IObject>::Adopt(create ? create() : nullptr).As<ISerializableObject>().CopyTo(out);
    return *out != nullptr;
}
} // namespace cf::ipc
