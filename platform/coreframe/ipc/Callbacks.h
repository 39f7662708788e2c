#pragma once

#include <cf/Ipc.h>
#include <cf/Persist.h>
#include <cf/Sync.h>

#include <map>
#include <memory>

// The code of other modules that this library calls on its own threads. Each entry keeps its module loaded, since a
// host that sees an object count of 0 cannot know that a call has yet to return.
namespace cf::ipc
{
// The handlers of one channel. None is called or released under the lock.
class CHandlerTable
{
public:
    HRESULT Add(const GUID& id, IIpcMessageHandler* handler) noexcept;
    HRESULT Remove(const GUID& id) noexcept;
    void Clear() noexcept;

    // E_NOTIMPL when the id has no handler.
    HRESULT Call(const GUID& id, const wchar_t* source, IObject* body) const noexcept;

private:
    struct Entry
    {
        UniqueModule module;
        Ref<IIpcMessageHandler> handler;
    };
    using Entries = std::map<GUID, std::shared_ptr<Entry>, GuidLess>;

    CCriticalSection m_lock;
    Entries m_entries;
};

// The process's registered classes. They are forgotten when its last manager and channel have gone.
class CClassTable final : public ISerializableFactory
{
public:
    static std::shared_ptr<CClassTable> Shared();

    void Add(const GUID& classId, IpcClassCreator creator);
    IpcClassCreator Find(const GUID& classId) const noexcept;
    bool CreateSerializable(const GUID& objectId, ISerializableObject** out) override;

private:
    struct Entry
    {
        UniqueModule module;
        IpcClassCreator create;
    };

    CCriticalSection m_lock;
    std::map<GUID, Entry, GuidLess> m_entries;
};
} // namespace cf::ipc
