/*
 * Runs work on a window thread by posting heap-allocated functions to a message-only window.
 * Ownership passes through the message: the sender releases the function, and the window procedure
 * takes it back and deletes it after the call. The destructor sets the stop flag before it posts
 * the quit, because the loop carries on after a WM_QUIT that comes without it.
 */
#include "UiThread.h"

namespace
{
constexpr UINT WMU_WORK = WM_APP;
using Work = std::function<void()>;
} // namespace

CUiThread::CUiThread()
{
    const auto loop = [this](const cf::CEvent& stop) {
        const WNDCLASSW windowClass = {.lpfnWndProc = OnMessage, .lpszClassName = L"TestUiThread"};
        RegisterClassW(&windowClass);
        m_hWnd = CreateWindowW(windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

        // The code under test may post a WM_QUIT of its own.
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) || !stop.IsSet();)
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    };
    EXPECT_OK(m_thread.Start(loop, cf::Apartment::SingleThreaded));
    // Post needs the window, so nobody gets the object before it exists.
    EXPECT_TRUE(WaitUntil([&] { return m_hWnd != nullptr; }));
}

CUiThread::~CUiThread()
{
    m_thread.RequestStop();
    Post([] { PostQuitMessage(0); });
    if (!WaitUntil([&] { return !m_thread.IsRunning(); }))
    {
        ADD_FAILURE() << "The window thread is stuck";
        // The stuck thread still uses this object, so the process ends rather than destroy it.
        ExitProcess(EXIT_FAILURE);
    }
}

void CUiThread::Post(Work work)
{
    // Counted before posting, so that Wait cannot see zero while work is queued.
    ++m_nUnfinished;
    auto counted = std::make_unique<Work>([this, work = std::move(work)] {
        work();
        --m_nUnfinished;
    });
    PostMessageW(m_hWnd, WMU_WORK, 0, reinterpret_cast<LPARAM>(counted.release()));
}

bool CUiThread::Wait() const
{
    return WaitUntil([&] { return m_nUnfinished == 0; });
}

void CUiThread::Run(const Work& work)
{
    // Shared with the work, which may finish after this wait has given up.
    const auto done = std::make_shared<std::atomic<bool>>();
    Post([work, done] {
        work();
        *done = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return done->load(); })) << "The work did not return";
}

LRESULT CALLBACK CUiThread::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WMU_WORK)
        return DefWindowProcW(window, message, wParam, lParam);
    (*std::unique_ptr<Work>(reinterpret_cast<Work*>(lParam)))();
    return 0;
}
