#pragma once

#include "TestSupport.h"

#include <cf/Sync.h>

#include <thread>

// A Winsock socket, closed with its owner.
void CloseSocket(void* socket) noexcept;
using UniqueSocket = Unique<void*, CloseSocket>;

// The bytes that the server sends, and whether it then hangs up or leaves the client waiting for more.
struct HttpReply
{
    static HttpReply Status(int status, std::string_view body = {});
    static HttpReply Redirect(const CStringW& url); // the client repeats its request there
    static HttpReply HangUpAfter(std::string bytes) { return {std::move(bytes), false}; }
    static HttpReply StallAfter(std::string bytes) { return {std::move(bytes), true}; }

    std::string bytes;
    bool stalls = false;
};

// An HTTP server on a free port of 127.0.0.1 that gives every request the same reply.
class CLoopbackServer
{
public:
    explicit CLoopbackServer(HttpReply reply = HttpReply::Status(200));
    ~CLoopbackServer() { Stop(); }

    // Ends the server and lets its port go.
    void Stop();

    WORD Port() const { return m_nPort; }
    CStringW Url() const { return Formatted(L"http://127.0.0.1:%u", m_nPort); }

    // The request line and the headers of each request so far.
    std::vector<std::string> Requests() const;

private:
    void Serve();
    bool WaitToRead(const UniqueSocket& socket) const;
    std::string ReadRequest(const UniqueSocket& connection) const;

    const HttpReply m_reply;
    UniqueSocket m_hListener;
    WORD m_nPort = 0;
    cf::CEvent m_stop;

    cf::CCriticalSection m_lock;
    std::vector<std::string> m_requests;

    std::thread m_thread;
};

// A port of 127.0.0.1 that refuses every connection. It stays bound while this lives, so that nothing else on the
// machine can take it and answer.
class CRefusingPort
{
public:
    CRefusingPort();

    CStringW Url() const { return Formatted(L"http://127.0.0.1:%u", m_nPort); }

private:
    WORD m_nPort = 0; // before the socket, which sets it
    UniqueSocket m_hSocket;
};

// Keeps a test's online checks on this machine.
void SetReachabilityUrl(const CStringW& url);
