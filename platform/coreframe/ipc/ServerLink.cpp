#include "ServerLink.h"

namespace cf::ipc
{
namespace
{
constexpr DWORD REPLY_PATIENCE_MS = 60'000;

// The connection ended before any of the request had left.
constexpr HRESULT HR_NOT_SENT = Win32Result(ERROR_PIPE_NOT_CONNECTED);
} // namespace

std::shared_ptr<CServerLink> CServerLink::Shared(const CEndpoint& endpoint)
{
    static CCriticalSection guard;
    static std::map<CStringW, std::weak_ptr<CServerLink>> links;

    const CSyncLock lock(guard);
    std::erase_if(links, [](const auto& entry) { return entry.second.expired(); });
    auto& shared = links[endpoint.Channel()];
    auto link = shared.lock();
    if (!link)
        shared = link = std::make_shared<CServerLink>(endpoint);
    return link;
}

CServerLink::~CServerLink()
{
    if (m_spConnection)
        m_spConnection->Stop();
}

HRESULT CServerLink::Connect()
{
    const CSyncLock lock(m_lock);
    if (m_bConnected)
        return S_OK;

    UniqueHandle pipe;
    RETURN_IF_FAILED_EXPECTED(m_endpoint.Connect(pipe));

    // The lost connection's thread has had its last turn at the lock, and so can be left to end by itself.
    m_spConnection = std::make_shared<CConnection>(std::move(pipe));
    RETURN_IF_FAILED(m_spConnection->Start([this](CConnection&, const Frame& frame) { return OnFrame(frame); },
                                           [this] { OnConnectionLost(); }));
    ++m_nConnection;
    m_bConnected = true;
    return S_OK;
}

DWORD CServerLink::OpenPort(std::shared_ptr<CMailbox> mailbox)
{
    const CSyncLock lock(m_lock);
    m_ports.emplace(++m_nLastPort, std::move(mailbox));
    return m_nLastPort;
}

void CServerLink::ClosePort(DWORD port) noexcept
{
    const CSyncLock lock(m_lock);
    m_ports.erase(port);
}

HRESULT CServerLink::Request(DWORD port, const GUID& messageId, IObject* body, Reply& reply)
{
    const DWORD sequence = ++m_nLastSequence;
    const auto frame =
        EncodeFrame({.kind = FrameKind::Request, .port = port, .sequence = sequence, .id = messageId}, body);
    RETURN_HR_IF(E_INVALIDARG, !frame);

    // A server may have gone unnoticed a moment ago. A request that it can have seen is never repeated.
    const HRESULT result = Attempt(sequence, *frame, reply);
    return result == HR_NOT_SENT ? Attempt(sequence, *frame, reply) : result;
}

HRESULT CServerLink::Attempt(DWORD sequence, const Bytes& frame, Reply& reply)
{
    PendingRequest pending;
    const ScopeExit withdraw([&] {
        const CSyncLock lock(m_lock);
        m_pending.erase(sequence);
    });

    CSyncLock lock(m_lock);
    RETURN_IF_FAILED_EXPECTED(Connect());
    const std::shared_ptr<CConnection> connection = m_spConnection;
    reply.connection = m_nConnection;
    m_pending.emplace(sequence, &pending);
    const auto place = connection->Write(frame);
    lock.Unlock();

    RETURN_HR_IF(HR_TIMEOUT, !pending.settled.Wait(REPLY_PATIENCE_MS));
    if (!pending.result)
        return place && connection->HasSent(*place) ? HR_BROKEN_PIPE : HR_NOT_SENT;
    reply.result = *pending.result;
    return S_OK;
}

bool CServerLink::OnFrame(const Frame& frame)
{
    if (frame.header.kind != FrameKind::Reply)
        return frame.header.kind == FrameKind::Event && OnEvent(frame);
    OnReply(frame.header);
    return true;
}

void CServerLink::OnReply(const FrameHeader& reply)
{
    const CSyncLock lock(m_lock);
    if (const auto request = m_pending.extract(reply.sequence))
    {
        request.mapped()->result = reply.result;
        request.mapped()->settled.Set();
    }
}

bool CServerLink::OnEvent(const Frame& frame)
{
    Ref<IObject> body;
    if (frame.header.id == IPCEVENT_CONNECTIONLOST || !DecodeBody(frame, *m_spClasses, body))
        return false;

    const CSyncLock lock(m_lock);
    if (const auto port = m_ports.find(frame.header.port); port != m_ports.end())
        port->second->Post(frame.header.id, body);
    return true;
}

void CServerLink::OnConnectionLost()
{
    const CSyncLock lock(m_lock);
    m_bConnected = false;
    for (const auto& [sequence, request] : m_pending)
        request->settled.Set();
    m_pending.clear();

    for (const auto& [port, mailbox] : m_ports)
    {
        const CProperties news = CProperties::Create();
        news.Set(IPCKEY_CONNECTION, m_nConnection);
        mailbox->Post(IPCEVENT_CONNECTIONLOST, news.Collection());
    }
}
} // namespace cf::ipc
