#pragma once

#include "DevToolsConnection.h"

// One page of the browser, blank and set up for a dialog. Any thread may use it, also after it has been closed.
class CPageSession
{
public:
    explicit CPageSession(std::shared_ptr<CDevToolsConnection> connection) noexcept;
    ~CPageSession() { Close(); }

    HRESULT Open();

    // No listener is called once this has returned.
    void Close() noexcept;

    // For a page that has stopped answering: its listener hears of the end, and its browser gets no more pages.
    void GiveUp(const wchar_t* reason) noexcept;

    bool IsAlive() const noexcept;
    uint64_t ScriptsFinished() const noexcept;
    void Listen(ISessionListener* listener) noexcept;

    // Both first send the calls that were gathered.
    HRESULT Send(const char* method, Json parameters = {});
    std::shared_ptr<Reply> Request(const char* method, Json parameters = {});

    // For the listener, which is called under the connection's lock: goes out before the gathered calls.
    HRESULT SendAhead(const char* method, Json parameters = {});

    // Calls of the runtime that are made for their effect only are gathered, and run as one script, which spares
    // the page a task and a round of its observers for each. First is true for the first call of a gathering.
    HRESULT Gather(Json call, bool& first);
    void SendGathered() noexcept;

    // In the page's own pixels.
    void SetViewport(SIZE size);

private:
    HRESULT AskBrowser(const char* method, Json parameters, const char* field, std::string& answer);
    void SetUp();
    std::shared_ptr<CDevToolsConnection> Connection() const noexcept;

    cf::CCriticalSection m_lock;
    std::shared_ptr<CDevToolsConnection> m_spConnection; // null once closed, so that the browser can stop
    std::string m_sTarget;
    std::string m_sSession;

    // Taken before the connection's lock, and never by its listener.
    cf::CCriticalSection m_gatherLock;
    Json::array_t m_gathered;
};
