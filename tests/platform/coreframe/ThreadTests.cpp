/*
 * Tests threads, the job queue and waiting with a message loop, using events to bring the threads
 * to a known point before anything is checked.
 */
#include "tests/support/TestSupport.h"

#include <cf/Thread.h>

namespace
{
struct CFunctionJob final : cf::CJob
{
    explicit CFunctionJob(cf::CThread::Body body) : body(std::move(body)) {}
    void Run(const cf::CEvent& stop) override { body(stop); }

    cf::CThread::Body body;
};

TEST(Thread, MayDestroyItsOwnOwner)
{
    auto owner = std::make_unique<cf::CThread>();
    const cf::CEvent started, survived;
    ASSERT_OK(owner->Start([&](const cf::CEvent& stop) {
        // Holds the body back until Start has returned, since the next line destroys the object it
        // was called on.
        started.Wait();
        owner.reset();
        // The stop event must still be usable after its owner is gone, and must be set.
        if (stop.IsSet())
            survived.Set();
    }));
    started.Set();
    EXPECT_TRUE(survived.Wait(PATIENCE_MS));
}

TEST(JobQueue, RunsJobsInOrderPastAnExceptionAndDropsTheRestWhenStopped)
{
    std::string ran;
    const cf::CEvent busy;
    cf::CJobQueue queue;
    // Queued before the start. The exception ends this job but not the queue.
    queue.Add(MakeObject<CFunctionJob>([&](auto&) { ran += 'a', throw 1; }));
    ASSERT_OK(queue.Start());
    // Occupies the queue until Stop sets its event, so the third job is still waiting then and is
    // dropped.
    queue.Add(MakeObject<CFunctionJob>([&](auto& stop) { ran += 'b', busy.Set(), stop.Wait(); }));
    queue.Add(MakeObject<CFunctionJob>([&](auto&) { ran += 'c'; }));

    ASSERT_TRUE(busy.Wait(PATIENCE_MS));
    EXPECT_TRUE(queue.Stop());
    EXPECT_EQ(ran, "ab");
    // Counts the dropped job too: it has to be released although it did not run.
    EXPECT_EQ(g_liveObjectCount, 0u);
}

TEST(Waiter, DispatchesMessagesAndPassesQuitOn)
{
    // Static, because a timer callback cannot capture anything.
    static const cf::CEvent fired;
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM,
             [](HWND, UINT, UINT_PTR timer, DWORD) { KillTimer(nullptr, timer), fired.Set(); });
    PostQuitMessage(7);
    // The quit message arrives first and must not end the wait. The timer needs messages to be
    // dispatched, and its event is the second handle, hence index 1.
    EXPECT_EQ(cf::CWaiter::Wait({cf::CEvent().Handle(), fired.Handle()}, PATIENCE_MS), 1u);

    MSG message{};
    // GetMessageW returns FALSE for a quit message, so the waiter has put it back with its exit
    // code.
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.wParam, 7u);
}
} // namespace
