#include "ClientChannel.h"
#include "Server.h"

#include <cf/ObjectTable.h>

namespace cf::ipc
{
namespace
{
class CIpcManager final : public CCountedObject<IIpcManager, IIpcClassRegistry>
{
public:
    HRESULT CreateServer(const wchar_t* channel, IIpcServerChannel** out) override
    {
        return CreateChannel(channel, out, CreateServerChannel);
    }

    HRESULT Connect(const wchar_t* channel, IIpcClientChannel** out) override
    {
        return CreateChannel(channel, out, CreateClientChannel);
    }

    HRESULT GetClassRegistry(IIpcClassRegistry** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        Ref(this).CopyTo(out);
        return S_OK;
    }

    bool IsRegistered(const GUID& classId) override { return m_spClasses->Find(classId) != nullptr; }

    OBJRESULT RegisterClass(const GUID& classId, IpcClassCreator creator) override
    {
        return Guarded(OBJERR_OUTOFMEMORY, [&] {
            RETURN_HR_IF(OBJERR_INVALIDARG, !creator);
            m_spClasses->Add(classId, creator);
            return OBJ_OK;
        });
    }

private:
    template <class Channel, class Creator>
    static HRESULT CreateChannel(const wchar_t* channel, Channel** out, Creator create) noexcept
    {
        return Guarded([&] {
            RETURN_HR_IF(E_POINTER, !out);
            *out = nullptr;
            RETURN_HR_IF(E_INVALIDARG, !channel || !*channel);

            const auto self = PrincipalOf(GetCurrentProcessId());
            RETURN_HR_IF(E_ACCESSDENIED, !self);
            return create(CEndpoint(channel, *self), out);
        });
    }

    const std::shared_ptr<CClassTable> m_spClasses = CClassTable::Shared();
};

constexpr ObjectEntry OBJECTS[] = {{IIpcManager::ID, CreateCountedObject<CIpcManager>}};
} // namespace
} // namespace cf::ipc

EXPORT_OBJECT_TABLE(cf::ipc::OBJECTS)
