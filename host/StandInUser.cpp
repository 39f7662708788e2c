/*
 * Answers the process's own windows from a background thread when a picture folder is set. Watch
 * polls for a visible window, saves its picture and then dismisses it, and repeats this until the
 * thread is told to stop. Dismiss goes from gentle to firm and gives the window time after each
 * step.
 */
#include "StandInUser.h"

#include "Command.h"
#include "host/desktop/PageWindows.h"
#include "host/desktop/Screenshot.h"

#include <cf/Paths.h>

namespace
{
constexpr DWORD POLL_MS = 50;
constexpr DWORD ANSWER_PATIENCE_MS = 10'000;

HWND FindOwnWindow()
{
    for (const HWND window : VisiblePageWindows())
    {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        // The list can hold windows of other processes, which must not be answered.
        if (process == GetCurrentProcessId())
            return window;
    }
    return nullptr;
}

// False when the window has outlasted the patience.
bool WaitUntilGone(HWND window, const cf::CEvent& stop)
{
    for (DWORD waited = 0; waited < ANSWER_PATIENCE_MS; waited += POLL_MS)
    {
        // Waiting on the stop event doubles as the pause. A stop counts as gone, so Dismiss
        // returns without trying firmer means.
        if (!IsWindowVisible(window) || stop.Wait(POLL_MS))
            return true;
    }
    return false;
}
} // namespace

CStandInUser::CStandInUser(const CStringW& requestPath, Answer answer) : m_eAnswer(answer)
{
    if (const auto folder = PictureFolder())
    {
        cf::CPathParts request;
        request.Set(requestPath);
        m_sPictureStem = cf::JoinPath(*folder, request.GetTitle());
        // Started last, since Watch reads the stem set above. The thread is also the last member,
        // so it is destroyed before the others that Watch uses.
        Check(m_thread.Start([this](const cf::CEvent& stop) { Watch(stop); }), "watch for windows");
    }
}

std::optional<CStringW> CStandInUser::PictureFolder()
{
    const wchar_t* folder = _wgetenv(L"TOCSIN_SCREENSHOTS");
    // An empty variable counts as unset.
    return folder && *folder ? std::optional<CStringW>(folder) : std::nullopt;
}

void CStandInUser::Watch(const cf::CEvent& stop) const
{
    for (int seen = 0; !stop.Wait(POLL_MS);)
    {
        if (const HWND window = FindOwnWindow())
        {
            SavePicture(window, ++seen);
            Dismiss(window, stop);
        }
    }
}

// Reported on standard error, since standard output is the command's answer.
void CStandInUser::SavePicture(HWND window, int number) const
{
    const CStringW path = m_sPictureStem + (number == 1 ? CStringW(L".png") : Formatted(L"-%d.png", number));
    const bool saved = SUCCEEDED(CScreenshot::WhenAtRest(window).Save(path));
    PrintError((saved ? "answering unseen; the window's picture is " : "cannot save ") + ToUtf8(path));
}

// A window that takes no such answer is ended more firmly, so that an unattended run never hangs.
void CStandInUser::Dismiss(HWND window, const cf::CEvent& stop) const
{
    // Each step waits up to 10 seconds, so PressEnter takes about 30 at worst and Close about 20.
    // Messages are posted, not sent, so a window that hangs cannot block this thread.
    if (m_eAnswer == Answer::PressEnter)
    {
        PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
        if (WaitUntilGone(window, stop))
            return;
    }

    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitUntilGone(window, stop))
        return;

    // Ends the message loop of the window's thread, for loops that stop when GetMessageW returns
    // 0.
    PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0);
    WaitUntilGone(window, stop);
}
