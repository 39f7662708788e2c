#pragma once

#include <cf/Thread.h>

#include <atomic>

// The notification that says that others were held back. A thread of its own posts it, like any other producer.
// Used by the queue's worker.
class CSecurityNotification
{
public:
    // Does nothing while an earlier summary has not ended.
    void Show(CStringW text);

    // The queue must have ended the summary, or be refusing it.
    void WaitForEnd() const noexcept { m_thread.Stop(); }

private:
    std::atomic<bool> m_bShowing = false; // from the post until the summary has ended, a little less than the thread
    cf::CThread m_thread;
};
