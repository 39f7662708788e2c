#pragma once

#include <cf/Thread.h>

// The notification that says that others were held back. A thread of its own posts it, like any other producer.
class CSecurityNotification
{
public:
    // Does nothing while an earlier summary has not ended.
    void Show(CStringW text);

    // The queue must have ended the summary, or be refusing it.
    void WaitForEnd() const noexcept { m_thread.Stop(); }

private:
    cf::CThread m_thread;
};
