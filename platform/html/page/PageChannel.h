#pragma once

#include "protocol/PageSession.h"

// An element in the page's table of handles.
enum class ElementHandle : uint64_t
{
    Page = 0,
};

// Runs the operations that runtime/*.js define, for all the objects of one page and on any thread.
// Answers come by the connection's own thread, so no caller depends on the dialog's thread being free.
class CPageChannel
{
public:
    CPageChannel(std::shared_ptr<CPageSession> session, HWND window) noexcept;

    HWND Window() const noexcept { return m_hWnd; }
    void OnWindowGone() noexcept { m_hWnd = nullptr; }

    // Does not wait, so a run of these costs one round trip in all. On the dialog's thread they are also gathered.
    HRESULT Tell(const char* operation, ElementHandle element, Json::array_t arguments = {});
    HRESULT Ask(const char* operation, ElementHandle element, Json::array_t arguments, Json& answer);

    // Calls a page function and waits for its promise, if it gives one. Unanswered, it is S_FALSE and false.
    HRESULT AskQuestion(ElementHandle element, const char* function, Json arguments, Json& answer);

    // Makes the questions that are waiting now end unanswered. For the dialog's thread.
    void WithdrawQuestions() noexcept { m_withdrawn.Set(); }

private:
    HRESULT AwaitPromise(const Json& promise, Json& answer);

    const std::shared_ptr<CPageSession> m_spSession;
    std::atomic<HWND> m_hWnd;
    cf::CEvent m_withdrawn;
};
