#include <cf/ObjectTable.h>

#include <cf/Handle.h>

#include <algorithm>

namespace
{
// Older hosts ask a factory for this id.
constexpr GUID IID_ClassFactory = "{00000001-0000-0000-0000-000000000000}"_guid;

// Makes the objects of one entry of the table, on any thread.
class CObjectFactory final : public CCountedObject<cf::IObjectFactory>
{
public:
    explicit CObjectFactory(ObjectCreator create) noexcept : m_pfnCreate(create) {}

    OBJRESULT CreateInstance(const GUID& iid, void** out) override { return m_pfnCreate(iid, out, nullptr); }

    OBJRESULT CreateInstance(const GUID& iid, void** out, cf::IModuleLifetime* manager) override
    {
        return m_pfnCreate(iid, out, manager);
    }

private:
    void* FindInterface(const GUID& iid) override
    {
        return CImplements::FindInterface(iid == IID_ClassFactory ? NULL_ID : iid);
    }

    const ObjectCreator m_pfnCreate;
};
} // namespace

OBJRESULT CreateFactory(std::span<const ObjectEntry> table, const GUID* objectId, cf::IObjectFactory** out) noexcept
{
    RETURN_HR_IF(OBJERR_INVALIDARG, !out);
    *out = nullptr;
    RETURN_HR_IF(OBJERR_INVALIDARG, !objectId);

    const auto entry = std::ranges::find(table, *objectId, &ObjectEntry::objectId);
    RETURN_HR_IF(OBJERR_INVALIDARG, entry == table.end());

    return Guarded(OBJERR_OUTOFMEMORY, [&] {
        MakeObject<CObjectFactory>(entry->create).CopyTo(out);
        return OBJ_OK;
    });
}

void PinThisModule() noexcept
{
    HMODULE pinned = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<const wchar_t*>(ThisModule()), &pinned);
}
