#pragma once

#include "Connection.h"
#include "Mailbox.h"

namespace cf::ipc
{
// A process's one connection to the server of a channel. Its client channels share it, each under a port, so that
// thousands of them cost no more pipes and threads than one.
class CServerLink
{
public:
    struct Reply
    {
        HRESULT result = S_OK;
        uint64_t connection = 0;
    };

    static std::shared_ptr<CServerLink> Shared(const CEndpoint& endpoint);

    explicit CServerLink(CEndpoint endpoint) : m_endpoint(std::move(endpoint)) {}
    ~CServerLink();

    // Does nothing while the connection stands.
    HRESULT Connect();

    DWORD OpenPort(std::shared_ptr<CMailbox> mailbox);
    void ClosePort(DWORD port) noexcept;

    HRESULT Request(DWORD port, const GUID& messageId, IObject* body, Reply& reply);

private:
    struct PendingRequest
    {
        CEvent settled;
        std::optional<HRESULT> result; // none when the connection ended first
    };

    HRESULT Attempt(DWORD sequence, const Bytes& frame, Reply& reply);
    bool OnFrame(const Frame& frame);
    void OnReply(const FrameHeader& reply);
    bool OnEvent(const Frame& frame);
    void OnConnectionLost();

    const CEndpoint m_endpoint;
    const std::shared_ptr<CClassTable> m_spClasses = CClassTable::Shared();
    std::atomic<DWORD> m_nLastSequence = 0;

    // Taken before a mailbox's or a connection's own.
    CCriticalSection m_lock;
    std::shared_ptr<CConnection> m_spConnection;
    uint64_t m_nConnection = 0;
    bool m_bConnected = false;
    DWORD m_nLastPort = 0;
    std::map<DWORD, std::shared_ptr<CMailbox>> m_ports;
    std::map<DWORD, PendingRequest*> m_pending;
};
} // namespace cf::ipc
