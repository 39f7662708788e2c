/*
 * Runs a dialog's page from taking a session out of the pool until giving it back. Open comes
 * first, then Attach, then Load, which needs both the channel and the events that Attach
 * subscribes to. OnEvent queues reports and paused requests under m_lock, and Wake then signals
 * the event that Load waits on and posts to the window.
 */
#include "LivePage.h"

#include "protocol/BrowserPool.h"
#include "protocol/Watchdog.h"

namespace
{
constexpr DWORD LOAD_TIMEOUT_MS = 30'000;

void TraceScriptError(const Json& details)
{
    const Json exception = details.value("exception", Json::object());
    // A thrown value without a description is traced by the text of the details.
    TraceError(L"A page's script failed: %hs", exception.value("description", details.value("text", "")));
}
} // namespace

HRESULT CLivePage::Open()
{
    RETURN_IF_FAILED_EXPECTED(CBrowserPool::Instance().TakePage(m_spSession));
    // Noted before the next step can fail, so that Close still gives the page back.
    m_bTaken = true;
    RETURN_IF_FAILED(StartWatchdog(m_watchdog, *m_spSession));
    return m_screencast.Start(*m_spSession, [this] { Wake(); });
}

void CLivePage::Attach(HWND window)
{
    m_spChannel = std::make_shared<CPageChannel>(m_spSession, window);
    m_spSession->Listen(this);
}

void CLivePage::Abandon() noexcept
{
    // Closed before the signal, or Load could wake, find the session alive and wait again.
    if (m_spSession)
        m_spSession->Close();
    m_news.Set();
}

void CLivePage::Close() noexcept
{
    // The destructor comes here again after an explicit call, so each step must bear repeating;
    // the exchange below keeps the pool from getting a page back twice.
    Abandon();
    m_screencast.Stop();
    m_watchdog.Stop();
    if (m_spChannel)
        m_spChannel->OnWindowGone();
    if (std::exchange(m_bTaken, false))
        CBrowserPool::Instance().GiveBack();
}

HRESULT CLivePage::Load(IHtmlPageDocument& document, bool transparent)
{
    std::string address;
    RETURN_IF_FAILED_EXPECTED(m_resources.Prepare(document, m_spChannel->Window(), address));
    if (transparent)
    {
        m_spSession->Send("Emulation.setDefaultBackgroundColorOverride",
                          {{"color", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 0}}}});
    }
    m_spSession->Send("Page.navigate", {{"url", address}});

    // Requests are answered inside the loop because the page cannot finish loading while they are
    // paused. The event remembers a signal given between the check and the wait. The timeout
    // applies to each wait, so any news starts it afresh.
    while (!m_bLoaded)
    {
        RETURN_HR_IF_EXPECTED(HTMLERR_PAGE_GONE, !m_spSession->IsAlive());
        RETURN_HR_IF(HR_TIMEOUT, cf::CWaiter::WaitAnsweringSends(m_news.Handle(), LOAD_TIMEOUT_MS) != WAIT_OBJECT_0);
        ServeResources(document);
    }
    return S_OK;
}

HRESULT CLivePage::StartDrawing()
{
    Json size;
    RETURN_IF_FAILED_EXPECTED(m_spChannel->Ask("followSize", ElementHandle::Page, {}, size));
    Resize(size);
    return S_OK;
}

void CLivePage::Resize(const Json& size)
{
    m_screencast.Resize({size.at("width"), size.at("height")});
}

void CLivePage::ServeResources(IHtmlPageDocument& document)
{
    // Take has let go of the lock by the time the answer is made, so events can be queued while a
    // resource is read.
    while (const auto request = Take(m_requests))
        m_resources.Answer(*m_spSession, document, *request);
}

std::optional<Json> CLivePage::TakeReport()
{
    return Take(m_reports);
}

bool CLivePage::HasReports() const noexcept
{
    const cf::CSyncLock lock(m_lock);
    return !m_reports.empty();
}

UINT CLivePage::WakeMessage() noexcept
{
    static const UINT message = RegisterWindowMessageW(L"CrvHTML.Wake");
    return message;
}

void CLivePage::Wake() noexcept
{
    m_news.Set();
    const HWND window = m_spChannel ? m_spChannel->Window() : nullptr;
    // Three reports in a row post one message, until OnWoken clears the flag. Clearing it only
    // after emptying the queue could strand an item queued in between. A failed post clears it, so
    // the next news tries again.
    if (window && !m_bWakePending.exchange(true) && !PostMessageW(window, WakeMessage(), 0, 0))
        m_bWakePending = false;
}

void CLivePage::OnEvent(const std::string& method, Json& parameters)
{
    if (method == "Page.screencastFrame")
    {
        m_screencast.OnPicture(parameters);
    }
    else if (method == "Runtime.bindingCalled")
    {
        // The payload is JSON text within the event's own JSON, hence the second parse.
        Queue(m_reports, ParseJson(parameters.value("payload", "")));
    }
    else if (method == "Fetch.requestPaused")
    {
        Queue(m_requests, std::move(parameters));
    }
    else if (method == "Page.loadEventFired")
    {
        // Set before the wake-up, so that Load sees it when it wakes.
        m_bLoaded = true;
        Wake();
    }
    else if (method == "Runtime.exceptionThrown")
    {
        TraceScriptError(parameters["exceptionDetails"]);
    }
}

void CLivePage::OnSessionEnded() noexcept
{
    m_bLost = true;
    Wake();
}

void CLivePage::Queue(std::deque<Json>& queue, Json item)
{
    cf::CSyncLock lock(m_lock);
    queue.push_back(std::move(item));
    // Unlocked first, so that the woken thread does not run into the lock.
    lock.Unlock();
    Wake();
}

std::optional<Json> CLivePage::Take(std::deque<Json>& queue)
{
    const cf::CSyncLock lock(m_lock);
    if (queue.empty())
        return std::nullopt;

    std::optional<Json> item(std::in_place, std::move(queue.front()));
    queue.pop_front();
    return item;
}
