/*
 * Times a window from outside by polling: it takes pictures of the window's rectangle on the
 * screen and notes the time of each one that differs from the last. The constructor waits for the
 * window and then for its first frame, so the list of frame times is not empty when the other
 * methods read it. WaitUntil drives the waiting, and its conditions do the capturing as a side
 * effect.
 */
#include "Sighting.h"

#include "Protocol.h"
#include "host/Command.h"

namespace
{
constexpr DWORD POLL_MS = 2;
constexpr double PATIENCE_MS = 60'000;
constexpr double REST_MS = 600;

HWND FindVisibleWindow(DWORD process)
{
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
    {
        DWORD owner = 0;
        if (GetWindowThreadProcessId(window, &owner) && owner == process && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}
} // namespace

void WaitUntil(const char* what, const std::function<bool()>& condition)
{
    for (const double start = Now(); !condition(); Sleep(POLL_MS))
    {
        if (Now() - start > PATIENCE_MS)
            Fail(std::string("waited in vain for ") + what);
    }
}

CSighting::CSighting(const CChild& owner)
{
    const DWORD process = owner.Id();
    WaitUntil("a window", [&] { return (m_hWnd = FindVisibleWindow(process)) != nullptr; });
    WaitUntil("a first frame", [&] { return NoteNewFrame(); });
}

CSighting::~CSighting()
{
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

double CSighting::FramesPerSecond() const
{
    const auto steps = static_cast<double>(m_frameTimes.size() - 1);
    // 31 frames make 30 steps, which over 500 ms is 60 a second. A single frame spans no time and
    // gives 0 instead of a division by zero.
    return steps == 0 ? 0 : steps * MS_PER_SECOND / (LastFrame() - FirstFrame());
}

void CSighting::WatchUntilAtRest()
{
    // Each new frame makes the condition false and moves LastFrame, so the quiet time starts over.
    WaitUntil("the window to come to rest", [&] { return !NoteNewFrame() && Now() - LastFrame() > REST_MS; });
}

// Call it with the window at rest: the next frame counts as the answer, even one left over from an
// animation.
double CSighting::TimeToAnswerKey()
{
    const double start = Now();
    PostMessageW(m_hWnd, WM_KEYDOWN, VK_TAB, 0);
    WaitUntil("the answer to a key", [&] { return NoteNewFrame(); });
    return LastFrame() - start;
}

bool CSighting::NoteNewFrame()
{
    RECT rect = {};
    GetWindowRect(m_hWnd, &rect);
    CScreenshot picture(rect);
    const double time = Now();
    if (picture == m_picture || picture.IsPlain())
        return false;

    m_picture = std::move(picture);
    m_frameTimes.push_back(time);
    return true;
}
