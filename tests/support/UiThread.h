#pragma once

#include "TestSupport.h"

#include <cf/Thread.h>

// A thread with a message loop, for the windows that a test works from its own thread. On the test's thread, a
// window's modal wait (a message box, a confirmation) would hold up the very test that is to answer it.
class CUiThread
{
public:
    CUiThread();

    // Posts WM_QUIT, which also ends a modal run, and waits for the thread.
    ~CUiThread();

    // For a call that blocks, such as a modal run. Work also runs inside such a call's message loop.
    void Post(std::function<void()> work);

    // Waits until all the work so far has returned.
    [[nodiscard]] bool Wait() const;

    // Waits until this piece of work has returned.
    void Run(const std::function<void()>& work);

private:
    static LRESULT CALLBACK OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::atomic<HWND> m_hWnd = nullptr;
    std::atomic<int> m_nUnfinished = 0;
    cf::CThread m_thread;
};
