/*
 * Sends commands down the browser's pipe and brings each reply back to whoever awaits it, by the
 * command's id. An entry in m_sessions means that the session lives: commands and messages for a
 * session without one are refused or dropped. Ending a session removes its entry, tells its
 * listener and wakes its waiters. The lock is taken again by the thread that holds it, as
 * listeners and nested calls do.
 */
#include "DevToolsConnection.h"

HRESULT CDevToolsConnection::Open()
{
    // The browser's own session must exist before the pipe can deliver anything, or its first
    // messages would be dropped.
    m_sessions[""];
    return m_pipe.Open([this](std::string_view text) { OnMessage(text); }, [this] { OnDisconnected(); });
}

HRESULT CDevToolsConnection::WaitWhileUsable(const Reply& reply, DWORD timeout) const noexcept
{
    // If both are set, the lower index wins: a reply that has arrived counts even when the browser
    // is retired.
    const HANDLE reasons[] = {reply.arrived.Handle(), m_retired.Handle()};
    const DWORD reason = WaitForMultipleObjects(std::size(reasons), reasons, FALSE, timeout);
    return reason == WAIT_OBJECT_0 ? reply.status : reason == WAIT_TIMEOUT ? HR_TIMEOUT : HTMLERR_PAGE_GONE;
}

HRESULT CDevToolsConnection::Send(const std::string& session, const char* method, Json parameters)
{
    return Transmit(session, method, std::move(parameters), nullptr);
}

std::shared_ptr<Reply> CDevToolsConnection::Request(const std::string& session, const char* method, Json parameters)
{
    auto reply = std::make_shared<Reply>();
    // The reply keeps its initial HTMLERR_PAGE_GONE, and a waiter returns at once instead of
    // hanging.
    if (FAILED(Transmit(session, method, std::move(parameters), reply)))
        reply->arrived.Set();
    return reply;
}

HRESULT CDevToolsConnection::Transmit(const std::string& session, const char* method, Json parameters,
                                      std::shared_ptr<Reply> reply)
{
    const uint64_t id = ++m_nLastCommand;
    Json command = {{"id", id}, {"method", method}};
    if (!parameters.is_null())
        command["params"] = std::move(parameters);
    if (!session.empty())
        command["sessionId"] = session;
    const std::string text = ToJsonText(command);

    // One lock spans the check, the entry and the sending: the answer cannot arrive before its
    // entry exists, nor the session end in between and leave the reply unset.
    const cf::CSyncLock lock(m_lock);
    RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !HasSession(session));
    if (reply)
        m_sessions[session].awaited[id] = std::move(reply);
    m_pipe.Send(text);
    return S_OK;
}

void CDevToolsConnection::BeginSession(const std::string& session)
{
    const cf::CSyncLock lock(m_lock);
    // Once the browser's own session has ended, no page's session may begin, because nothing would
    // be left to end it.
    if (HasSession({}))
        m_sessions[session];
}

void CDevToolsConnection::Listen(const std::string& session, ISessionListener* listener) noexcept
{
    const cf::CSyncLock lock(m_lock);
    // Events are delivered under this lock, so after a null listener is set, no other thread is
    // still calling the old one.
    if (const auto found = m_sessions.find(session); found != m_sessions.end())
        found->second.listener = listener;
    else if (listener)
        listener->OnSessionEnded();
}

bool CDevToolsConnection::HasSession(const std::string& session) const noexcept
{
    const cf::CSyncLock lock(m_lock);
    return m_sessions.contains(session);
}

uint64_t CDevToolsConnection::ScriptsFinished(const std::string& session) const noexcept
{
    const cf::CSyncLock lock(m_lock);
    const auto found = m_sessions.find(session);
    return found == m_sessions.end() ? 0 : found->second.scriptsFinished;
}

void CDevToolsConnection::EndSession(const std::string& session) noexcept
{
    const cf::CSyncLock lock(m_lock);
    // Taken out before anybody is told, so that a nested call finds the session gone and a second
    // end does nothing.
    const auto ended = m_sessions.extract(session);
    if (!ended)
        return;

    // The listener hears first, so that whoever wakes from a failed command finds the loss already known.
    if (ended.mapped().listener)
        ended.mapped().listener->OnSessionEnded();
    for (const auto& [id, reply] : ended.mapped().awaited)
        reply->arrived.Set();
}

void CDevToolsConnection::OnMessage(std::string_view text)
{
    Json message = ParseJson(text);
    const std::string method = message.value("method", "");

    const cf::CSyncLock lock(m_lock);
    // A message without a sessionId belongs to the browser itself, whose name is empty.
    const auto session = m_sessions.find(message.value("sessionId", ""));
    if (session == m_sessions.end())
        return;

    if (method.empty())
        OnReply(session->second, message);
    else if (method == "Inspector.targetCrashed")
        EndSession(session->first);
    else if (method == "Target.detachedFromTarget")
        EndSession(message["params"]["sessionId"]);
    else if (session->second.listener)
        session->second.listener->OnEvent(method, message["params"]);
}

void CDevToolsConnection::OnReply(Session& session, Json& message)
{
    const bool refused = message.contains("error");
    if (refused)
        TraceWarning(L"The browser refused a command: %hs", ToJsonText(message["error"]));

    // A refused command has no result; this adds a null one, in which the lookups below find
    // nothing.
    Json& result = message["result"];
    session.scriptsFinished += result.contains("result");
    const bool threw = result.contains("exceptionDetails");
    if (threw)
        TraceWarning(L"A call of the page threw: %hs", result["result"].value("description", ""));

    // Nothing is found for a command that was sent without a reply to fill.
    if (const auto awaited = session.awaited.extract(message["id"].get<uint64_t>()))
    {
        Reply& reply = *awaited.mapped();
        reply.status = refused ? E_FAIL : threw ? DISP_E_EXCEPTION : S_OK;
        reply.result = std::move(result);
        // Set last, because the waiter reads status and result without the lock.
        reply.arrived.Set();
    }
}

void CDevToolsConnection::OnDisconnected() noexcept
{
    TraceInfo(L"The browser has ended");
    Retire();

    const cf::CSyncLock lock(m_lock);
    // Each round removes one session. The empty name sorts first, so BeginSession adds none from
    // then on.
    while (!m_sessions.empty())
        EndSession(m_sessions.begin()->first);
}
