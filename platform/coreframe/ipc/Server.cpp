#include "Server.h"

#include <cf/Text.h>

namespace cf::ipc
{
namespace
{
// A source is the name that the server gave the connection, this separator, and the port within the connection.
constexpr wchar_t PORT_SEPARATOR = L'/';

constexpr DWORD LISTEN_RETRY_MS = 1'000;

class CServerChannel final : public CCountedObject<IIpcServerChannel>
{
public:
    explicit CServerChannel(std::shared_ptr<CServer> server) noexcept : m_spServer(std::move(server)) {}

    void FinalRelease() override { Close(); }

    HRESULT RegisterHandler(const GUID& messageId, IIpcMessageHandler* handler) override
    {
        return m_spServer->Handlers().Add(messageId, handler);
    }

    HRESULT UnregisterHandler(const GUID& messageId) override { return m_spServer->Handlers().Remove(messageId); }

    HRESULT SendEvent(const GUID& eventId, const wchar_t* target, IKeyValueCollection* body, DWORD) override
    {
        return Guarded([&] { return m_spServer->SendEvent(eventId, target, body); });
    }

    HRESULT Start() override
    {
        return Guarded([&] { return m_spServer->Start(); });
    }

    HRESULT Close() override
    {
        m_spServer->Close();
        return S_OK;
    }

private:
    const std::shared_ptr<CServer> m_spServer;
};
} // namespace

HRESULT CreateServerChannel(CEndpoint endpoint, IIpcServerChannel** out)
{
    UniqueHandle claim;
    RETURN_IF_FAILED_EXPECTED(endpoint.Claim(claim));
    MakeObject<CServerChannel>(std::make_shared<CServer>(std::move(endpoint), std::move(claim))).CopyTo(out);
    return S_OK;
}

HRESULT CServer::Start()
{
    const CSyncLock lock(m_lock);
    RETURN_HR_IF(E_UNEXPECTED, !m_hClaim || m_acceptor.IsRunning());
    RETURN_IF_FAILED(m_endpoint.Listen(true, m_hListening));
    return m_acceptor.Start([self = shared_from_this()](const CEvent& stop) { self->AcceptClients(stop); });
}

void CServer::Close() noexcept
{
    m_acceptor.Stop();

    CSyncLock lock(m_lock);
    m_hListening.Reset();
    const UniqueHandle claim = std::move(m_hClaim);
    const Clients clients = std::exchange(m_clients, {});
    lock.Unlock();

    for (const auto& [name, connection] : clients)
        connection->RequestStop();
    for (const auto& [name, connection] : clients)
        connection->Stop();
    m_handlers.Clear();
}

HRESULT CServer::SendEvent(const GUID& eventId, const CStringW& target, IObject* body)
{
    const int separator = target.Find(PORT_SEPARATOR);
    RETURN_HR_IF(E_INVALIDARG, separator < 0 || eventId == IPCEVENT_CONNECTIONLOST);

    const DWORD port = wcstoul(target.Mid(separator + 1), nullptr, 10);
    const auto frame = EncodeFrame({.kind = FrameKind::Event, .port = port, .id = eventId}, body);
    RETURN_HR_IF(E_INVALIDARG, !frame);

    const CSyncLock lock(m_lock);
    const auto client = m_clients.find(target.Left(separator));
    return client != m_clients.end() && client->second->Write(*frame) ? S_OK : HR_NOT_FOUND;
}

void CServer::AcceptClients(const CEvent& stop)
{
    while (!stop.IsSet())
    {
        // The next instance is made before this one is handed on, so that the name never lapses.
        UniqueHandle pipe;
        const HRESULT result = Guarded([&] {
            RETURN_HR_IF_EXPECTED(S_FALSE, !WaitForClient(stop));
            RETURN_IF_FAILED(m_endpoint.Listen(false, pipe));
            Admit(std::exchange(m_hListening, std::move(pipe)));
            return S_OK;
        });
        if (FAILED(result))
            stop.Wait(LISTEN_RETRY_MS);
    }
}

// An accept that fails at once has a client too, who came early and may already have left.
bool CServer::WaitForClient(const CEvent& stop)
{
    CPipeOperation accept(m_hListening.Get());
    const HANDLE handles[] = {accept.Done().Handle(), stop.Handle()};
    return !accept.BeginAccept() ||
           WaitForMultipleObjects(std::size(handles), handles, FALSE, INFINITE) == WAIT_OBJECT_0;
}

void CServer::Admit(UniqueHandle pipe)
{
    if (!m_endpoint.AdmitsClient(pipe.Get()))
        return;

    const CStringW name = GuidToString(NewGuid());
    const auto connection = std::make_shared<CConnection>(std::move(pipe));
    const auto self = shared_from_this();
    const auto onFrame = [self, name](CConnection& from, const Frame& frame) {
        return self->OnRequest(name, from, frame);
    };

    const CSyncLock lock(m_lock);
    m_clients.emplace(name, connection);
    if (FAILED(Guarded([&] { return connection->Start(onFrame, [self, name] { self->Forget(name); }); })))
        Forget(name);
}

bool CServer::OnRequest(const CStringW& client, CConnection& connection, const Frame& frame)
{
    const FrameHeader& request = frame.header;
    Ref<IObject> body;
    if (request.kind != FrameKind::Request || !DecodeBody(frame, *m_spClasses, body))
        return false;

    const CStringW source = Formatted(L"%s%c%lu", client, PORT_SEPARATOR, request.port);
    const HRESULT result = m_handlers.Call(request.id, source, body.Get());
    connection.Write(*EncodeFrame({.kind = FrameKind::Reply, .sequence = request.sequence, .result = result}));
    return true;
}

void CServer::Forget(const CStringW& client) noexcept
{
    const CSyncLock lock(m_lock);
    m_clients.erase(client);
}
} // namespace cf::ipc
