/*
 * Opens one browser page, prepares it for a dialog and passes its commands to the shared
 * connection. Open creates the target, attaches a session, sends the setup and waits for one
 * answer. Calls that were gathered go out before the next Send or Request, which keeps the
 * caller's order. Each method works on its own reference to the connection, so Close may run on
 * another thread meanwhile; afterwards commands fail with HTMLERR_PAGE_GONE.
 */
#include "PageSession.h"

#include "ResourceBytes.h"

namespace
{
// A cold start on a busy machine; once a page is in use, the watchdog is stricter.
constexpr DWORD OPEN_TIMEOUT_MS = 30'000;

// No page is this small, so no frame of an unfilled page can pass for a filled one.
constexpr SIZE BLANK_VIEWPORT = {16, 16};

constexpr const wchar_t* RUNTIME_FILES[] = {L"BRIDGE.JS", L"CONTAINMENT.JS", L"ELEMENTS.JS",
                                            L"CALLS.JS",  L"GESTURES.JS",    L"LAYOUT.JS"};

// The files are joined inside one strict function, so they see each other's declarations while the
// page's global scope stays free of them.
std::string RuntimeScript()
{
    std::string script = "(() => { 'use strict';\n";
    for (const wchar_t* name : RUNTIME_FILES)
        script += EmbeddedFile(name);
    return script + "})();";
}
} // namespace

CPageSession::CPageSession(std::shared_ptr<CDevToolsConnection> connection) noexcept
    : m_spConnection(std::move(connection))
{
}

HRESULT CPageSession::Open()
{
    // Kept in the member at once, so that Close can close the target even if a later step fails.
    RETURN_IF_FAILED(AskBrowser("Target.createTarget", {{"url", "about:blank"}}, "targetId", m_sTarget));
    RETURN_IF_FAILED(
        AskBrowser("Target.attachToTarget", {{"targetId", m_sTarget}, {"flatten", true}}, "sessionId", m_sSession));
    // Must come before SetUp, because the connection refuses commands for a session it does not
    // know.
    m_spConnection->BeginSession(m_sSession);
    SetUp();

    // A renderer that is told to navigate before it has answered once tends to crash under load.
    const auto echo = Request("Runtime.evaluate", {{"expression", "0"}});
    // Commands are carried out in order, so this answer also shows that the setup has been dealt
    // with.
    return TraceIfFailed(m_spConnection->WaitWhileUsable(*echo, OPEN_TIMEOUT_MS));
}

HRESULT CPageSession::AskBrowser(const char* method, Json parameters, const char* field, std::string& answer)
{
    const auto reply = m_spConnection->Request({}, method, std::move(parameters));
    RETURN_IF_FAILED_EXPECTED(m_spConnection->WaitWhileUsable(*reply, OPEN_TIMEOUT_MS));
    // A reply without the field counts as a failure, as an empty name would address the browser
    // itself.
    answer = reply->result.value(field, "");
    return answer.empty() ? E_UNEXPECTED : S_OK;
}

void CPageSession::SetUp()
{
    for (const char* enable : {"Page.enable", "Runtime.enable", "Inspector.enable", "Fetch.enable"})
        Send(enable);
    Send("Runtime.addBinding", {{"name", "crvReport"}});
    Send("Emulation.setFocusEmulationEnabled", {{"enabled", true}});
    SetViewport(BLANK_VIEWPORT);
    // Runs in documents that are created from now on, so the dialog's page gets the runtime when
    // it is navigated to, ahead of its own scripts.
    Send("Page.addScriptToEvaluateOnNewDocument", {{"source", RuntimeScript()}});
}

void CPageSession::Close() noexcept
{
    const auto connection = Connection();
    if (!connection)
        return;

    // An empty name is the browser's own session, and ending that would cut off every page.
    if (!m_sSession.empty())
    {
        // The listener goes first, so that ending the session wakes the waiters without calling
        // it.
        connection->Listen(m_sSession, nullptr);
        connection->EndSession(m_sSession);
    }
    // Sent through the browser's session, since the page's own no longer takes commands.
    if (!m_sTarget.empty())
        Guarded([&] { connection->Send({}, "Target.closeTarget", {{"targetId", m_sTarget}}); });

    // The local reference outlives this lock, so a connection that ends here is not destroyed
    // while it is held.
    const cf::CSyncLock lock(m_lock);
    m_spConnection.reset();
}

void CPageSession::GiveUp(const wchar_t* reason) noexcept
{
    if (const auto connection = Connection(); connection && IsAlive())
    {
        TraceError(L"Giving up a page that %s", reason);
        // Retired first, so that whoever wakes from a failed command finds the browser unusable
        // already. A page that has already ended does not retire its browser.
        connection->Retire();
        connection->EndSession(m_sSession);
    }
}

bool CPageSession::IsAlive() const noexcept
{
    const auto connection = Connection();
    return connection && connection->HasSession(m_sSession);
}

uint64_t CPageSession::ScriptsFinished() const noexcept
{
    const auto connection = Connection();
    return connection ? connection->ScriptsFinished(m_sSession) : 0;
}

void CPageSession::Listen(ISessionListener* listener) noexcept
{
    if (const auto connection = Connection())
        connection->Listen(m_sSession, listener);
}

HRESULT CPageSession::Send(const char* method, Json parameters)
{
    SendGathered();
    return SendAhead(method, std::move(parameters));
}

HRESULT CPageSession::SendAhead(const char* method, Json parameters)
{
    const auto connection = Connection();
    return connection ? connection->Send(m_sSession, method, std::move(parameters)) : HTMLERR_PAGE_GONE;
}

HRESULT CPageSession::Gather(Json call, bool& first)
{
    const cf::CSyncLock lock(m_gatherLock);
    // Calls for a page that has ended would otherwise pile up with nobody to send them.
    RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !IsAlive());
    first = m_gathered.empty();
    m_gathered.push_back(std::move(call));
    return S_OK;
}

// The lock is held while sending, so that another thread's request cannot overtake the calls.
void CPageSession::SendGathered() noexcept
{
    const cf::CSyncLock lock(m_gatherLock);
    if (m_gathered.empty())
        return;

    // Emptied before sending: calls whose sending fails are lost, not repeated. Two calls a and b
    // go out as crvRunEach([a,b]).
    Json::array_t calls = std::exchange(m_gathered, {});
    Guarded([&] {
        const std::string expression = "crvRunEach(" + ToJsonText(std::move(calls)) + ")";
        return SendAhead("Runtime.evaluate", {{"expression", expression}});
    });
}

std::shared_ptr<Reply> CPageSession::Request(const char* method, Json parameters)
{
    SendGathered();
    if (const auto connection = Connection())
        return connection->Request(m_sSession, method, std::move(parameters));

    // An already finished reply with its initial HTMLERR_PAGE_GONE, so callers need no null check.
    auto gone = std::make_shared<Reply>();
    gone->arrived.Set();
    return gone;
}

void CPageSession::SetViewport(SIZE size)
{
    // The size is in the page's pixels; pictures come back multiplied by DeviceScale.
    Send("Emulation.setDeviceMetricsOverride",
         {{"width", size.cx}, {"height", size.cy}, {"deviceScaleFactor", DeviceScale()}, {"mobile", false}});
}

std::shared_ptr<CDevToolsConnection> CPageSession::Connection() const noexcept
{
    // The copy is made under the lock and keeps the connection alive for the caller, even if Close
    // drops the member meanwhile.
    const cf::CSyncLock lock(m_lock);
    return m_spConnection;
}
