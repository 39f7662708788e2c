#pragma once

#include "browser/BrowserPipe.h"
#include "json/Json.h"

#include <crv/HtmlPage.h>

#include <map>

// The answer to one command; the rest is valid once `arrived` is set.
struct Reply
{
    cf::CEvent arrived;
    HRESULT status = HTMLERR_PAGE_GONE;
    Json result;

    HRESULT Wait() const noexcept { return arrived.Wait() ? status : E_UNEXPECTED; }
};

// Called under the connection's lock, mostly on its reading thread: a listener may send, but never waits.
struct ISessionListener
{
    virtual void OnEvent(const std::string& method, Json& parameters) = 0;
    virtual void OnSessionEnded() noexcept = 0;
};

// The DevTools protocol with one browser, for any thread. Commands are carried out in the order of their
// sending. A session is one page; the empty session is the browser itself.
class CDevToolsConnection
{
public:
    HRESULT Open();

    // Whether new pages should be opened here. A browser that has let one page down is retired.
    bool IsUsable() const noexcept { return !m_retired.IsSet(); }
    void Retire() noexcept { m_retired.Set(); }

    // For the commands that open a page, which no watchdog looks after yet.
    HRESULT WaitWhileUsable(const Reply& reply, DWORD timeout) const noexcept;

    HRESULT Send(const std::string& session, const char* method, Json parameters);
    std::shared_ptr<Reply> Request(const std::string& session, const char* method, Json parameters);

    void BeginSession(const std::string& session);
    void Listen(const std::string& session, ISessionListener* listener) noexcept;
    bool HasSession(const std::string& session) const noexcept;

    // Grows with every script that the page has finished, whether or not somebody waited for it.
    uint64_t ScriptsFinished(const std::string& session) const noexcept;

    // Fails the session's open and later commands: a page that has crashed answers none.
    void EndSession(const std::string& session) noexcept;

private:
    struct Session
    {
        ISessionListener* listener = nullptr;
        std::map<uint64_t, std::shared_ptr<Reply>> awaited;
        uint64_t scriptsFinished = 0;
    };

    HRESULT Transmit(const std::string& session, const char* method, Json parameters, std::shared_ptr<Reply> reply);
    void OnMessage(std::string_view text);
    void OnReply(Session& session, Json& message);
    void OnDisconnected() noexcept;

    cf::CCriticalSection m_lock;
    std::map<std::string, Session> m_sessions;
    std::atomic<uint64_t> m_nLastCommand = 0;
    cf::CEvent m_retired;
    CBrowserPipe m_pipe;
};
