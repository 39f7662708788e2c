#include "ClientChannel.h"

#include "ServerLink.h"

namespace cf::ipc
{
namespace
{
// One port of the process's link to a server.
class CClientChannel final : public CCountedObject<IIpcClientChannel>
{
public:
    CClientChannel(const CStringW& channel, std::shared_ptr<CServerLink> link)
        : m_spMailbox(std::make_shared<CMailbox>(channel)),
          m_nPort(link->OpenPort(m_spMailbox)),
          m_spLink(std::move(link))
    {
    }

    void FinalRelease() override { Disconnect(); }

    HRESULT Subscribe(const GUID& eventId, IIpcMessageHandler* handler) override
    {
        RETURN_HR_IF(E_UNEXPECTED, !Link());
        return m_spMailbox->Handlers().Add(eventId, handler);
    }

    HRESULT Unsubscribe(const GUID& eventId) override { return m_spMailbox->Handlers().Remove(eventId); }

    HRESULT Send(const GUID& messageId, IKeyValueCollection* body, IKeyValueCollection** reply) override
    {
        return Guarded([&] {
            RETURN_HR_IF(E_POINTER, !reply);
            *reply = nullptr;
            const auto link = Link();
            RETURN_HR_IF(E_UNEXPECTED, !link);

            CServerLink::Reply answer;
            RETURN_IF_FAILED_EXPECTED(link->Request(m_nPort, messageId, body, answer));

            const CProperties collection = CProperties::Create();
            collection.Set(IPCKEY_RESULT, answer.result);
            collection.Set(IPCKEY_CONNECTION, answer.connection);
            collection.CopyTo(reply);
            return S_OK;
        });
    }

    HRESULT Disconnect() override
    {
        CSyncLock lock(m_lock);
        const auto link = std::move(m_spLink);
        lock.Unlock();

        if (link)
            link->ClosePort(m_nPort);
        m_spMailbox->Handlers().Clear();
        return S_OK;
    }

private:
    std::shared_ptr<CServerLink> Link() const noexcept
    {
        const CSyncLock lock(m_lock);
        return m_spLink;
    }

    const std::shared_ptr<CMailbox> m_spMailbox;
    const DWORD m_nPort;

    CCriticalSection m_lock;
    std::shared_ptr<CServerLink> m_spLink;
};
} // namespace

HRESULT CreateClientChannel(const CEndpoint& endpoint, IIpcClientChannel** out)
{
    auto link = CServerLink::Shared(endpoint);
    RETURN_IF_FAILED_EXPECTED(link->Connect());
    MakeObject<CClientChannel>(endpoint.Channel(), std::move(link)).CopyTo(out);
    return S_OK;
}
} // namespace cf::ipc
