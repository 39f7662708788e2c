#pragma once

#include "PageChannel.h"
#include "ResourceServer.h"
#include "protocol/Screencast.h"

#include <deque>

// A dialog's page from the pool to its closing. What the browser sends is kept here until the dialog's thread,
// woken by a message, comes for it. For that thread, except where it says otherwise.
class CLivePage : ISessionListener
{
public:
    ~CLivePage() { Close(); }

    HRESULT Open();
    void Attach(HWND window);
    void Close() noexcept;

    // Returns when the page has loaded, having dispatched no posted message.
    HRESULT Load(IHtmlPageDocument& document, bool transparent);

    // Frames begin to come, and follow the size of the page's body from then on.
    HRESULT StartDrawing();

    // Any thread: fails the page's open and later calls.
    void Abandon() noexcept;
    bool IsLost() const noexcept { return m_bLost; }

    void ServeResources(IHtmlPageDocument& document);
    std::optional<Json> TakeReport();
    bool HasReports() const noexcept;
    void Resize(const Json& size);
    std::optional<Frame> TakeFrame() noexcept { return m_screencast.TakeFrame(); }

    CPageSession& Session() const noexcept { return *m_spSession; }
    void SendGathered() const noexcept
    {
        if (m_spSession)
            m_spSession->SendGathered();
    }
    const std::shared_ptr<CPageChannel>& Channel() const noexcept { return m_spChannel; }

    // Carries nothing, so that it is of no use to another process. One is pending at a time.
    static UINT WakeMessage() noexcept;
    void Wake() noexcept;
    void OnWoken() noexcept { m_bWakePending = false; }

private:
    void OnEvent(const std::string& method, Json& parameters) override;
    void OnSessionEnded() noexcept override;
    void Queue(std::deque<Json>& queue, Json item);
    std::optional<Json> Take(std::deque<Json>& queue);

    std::shared_ptr<CPageSession> m_spSession;
    std::shared_ptr<CPageChannel> m_spChannel;
    bool m_bTaken = false;
    CResourceServer m_resources;

    cf::CCriticalSection m_lock;
    std::deque<Json> m_requests;
    std::deque<Json> m_reports;
    cf::CEvent m_news{cf::EventReset::Automatic};
    std::atomic<bool> m_bLoaded = false;
    std::atomic<bool> m_bLost = false;
    std::atomic<bool> m_bWakePending = false;

    CScreencast m_screencast;
    cf::CThread m_watchdog;
};
