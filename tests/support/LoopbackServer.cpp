#include "LoopbackServer.h"

#include "include/tocsin/ReachabilitySettings.h"

#include <cf/Settings.h>

#include <winsock2.h>

namespace
{
constexpr const char* END_OF_HEADERS = "\r\n\r\n";

SOCKET AsSocket(void* handle)
{
    return reinterpret_cast<SOCKET>(handle);
}

HttpReply Compose(int status, const std::string& headers, std::string_view body)
{
    return {"HTTP/1.1 " + std::to_string(status) + " Reply\r\nConnection: close\r\n" + headers +
            "Content-Length: " + std::to_string(body.size()) + END_OF_HEADERS + std::string(body)};
}

// A socket bound to a free port of 127.0.0.1.
UniqueSocket BoundSocket(WORD& port)
{
    WSADATA winsock;
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &winsock), 0);
    UniqueSocket bound(reinterpret_cast<void*>(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    EXPECT_EQ(bind(AsSocket(bound.Get()), reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(getsockname(AsSocket(bound.Get()), reinterpret_cast<sockaddr*>(&address), &size), 0);
    port = ntohs(address.sin_port);
    return bound;
}
} // namespace

HttpReply HttpReply::Status(int status, std::string_view body)
{
    return Compose(status, {}, body);
}

HttpReply HttpReply::Redirect(const CStringW& url)
{
    constexpr int TEMPORARY_REDIRECT = 307;
    return Compose(TEMPORARY_REDIRECT, "Location: " + ToUtf8(url) + "\r\n", {});
}

CLoopbackServer::CLoopbackServer(HttpReply reply) : m_reply(std::move(reply))
{
    m_hListener = BoundSocket(m_nPort);
    EXPECT_EQ(listen(AsSocket(m_hListener.Get()), SOMAXCONN), 0);
    m_thread = std::thread([this] { Serve(); });
}

void CLoopbackServer::Stop()
{
    m_stop.Set();
    if (m_thread.joinable())
        m_thread.join();
    m_hListener.Reset();
}

std::vector<std::string> CLoopbackServer::Requests() const
{
    const cf::CSyncLock lock(m_lock);
    return m_requests;
}

void CloseSocket(void* socket) noexcept
{
    closesocket(AsSocket(socket));
}

void CLoopbackServer::Serve()
{
    std::vector<UniqueSocket> stalled;
    while (WaitToRead(m_hListener))
    {
        UniqueSocket connection(reinterpret_cast<void*>(accept(AsSocket(m_hListener.Get()), nullptr, nullptr)));
        const std::string request = ReadRequest(connection);
        if (request.empty())
            continue;

        cf::CSyncLock lock(m_lock);
        m_requests.push_back(request);
        lock.Unlock();

        send(AsSocket(connection.Get()), m_reply.bytes.data(), static_cast<int>(m_reply.bytes.size()), 0);
        if (m_reply.stalls)
            stalled.push_back(std::move(connection));
    }
}

// False once the server is to stop.
bool CLoopbackServer::WaitToRead(const UniqueSocket& socket) const
{
    while (socket && !m_stop.IsSet())
    {
        fd_set readable{1, {AsSocket(socket.Get())}};
        timeval poll{.tv_usec = 10'000};
        if (select(0, &readable, nullptr, nullptr, &poll) > 0)
            return true;
    }
    return false;
}

// Empty when the client goes away first.
std::string CLoopbackServer::ReadRequest(const UniqueSocket& connection) const
{
    std::string request;
    while (request.find(END_OF_HEADERS) == std::string::npos)
    {
        char chunk[1024];
        const int size = WaitToRead(connection) ? recv(AsSocket(connection.Get()), chunk, sizeof chunk, 0) : 0;
        if (size <= 0)
            return {};
        request.append(chunk, static_cast<size_t>(size));
    }
    return request;
}

// Bound and never listening: the system refuses each connection itself.
CRefusingPort::CRefusingPort() : m_hSocket(BoundSocket(m_nPort)) {}

void SetReachabilityUrl(const CStringW& url)
{
    Ref<cf::ISettingsManager> store;
    Ref<cf::ISettingsKey> key;
    ASSERT_OK(cf::CreateObject(cf::OBJID_SettingsManager, store));
    ASSERT_OK(store->CreateKey(REACHABILITY_KEY, &key));
    ASSERT_OK(key->SetString(REACHABILITY_URL_VALUE, url));
    ASSERT_OK(store->SaveKey(key.Get()));
}
