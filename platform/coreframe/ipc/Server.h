#pragma once

#include "Callbacks.h"
#include "Connection.h"

namespace cf::ipc
{
// Serves one channel: a thread accepts clients, and the messages of each are handled on its connection's thread.
// Those threads keep it alive until Close.
class CServer : public std::enable_shared_from_this<CServer>
{
public:
    CServer(CEndpoint endpoint, UniqueHandle claim) : m_endpoint(std::move(endpoint)), m_hClaim(std::move(claim)) {}

    CHandlerTable& Handlers() noexcept { return m_handlers; }
    HRESULT Start();
    HRESULT SendEvent(const GUID& eventId, const CStringW& target, IObject* body);
    void Close() noexcept;

private:
    using Clients = std::map<CStringW, std::shared_ptr<CConnection>>;

    void AcceptClients(const CEvent& stop);
    bool WaitForClient(const CEvent& stop);
    void Admit(UniqueHandle pipe);
    bool OnRequest(const CStringW& client, CConnection& connection, const Frame& frame);
    void Forget(const CStringW& client) noexcept;

    const CEndpoint m_endpoint;
    const std::shared_ptr<CClassTable> m_spClasses = CClassTable::Shared();
    CHandlerTable m_handlers;
    UniqueHandle m_hListening; // the accepting thread's, while it runs

    CCriticalSection m_lock;
    UniqueHandle m_hClaim; // given up by Close
    Clients m_clients;

    CThread m_acceptor;
};

HRESULT CreateServerChannel(CEndpoint endpoint, IIpcServerChannel** out);
} // namespace cf::ipc
