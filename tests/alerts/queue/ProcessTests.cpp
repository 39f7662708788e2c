/*
 * Runs the queue across real processes: children act as producers or as the server, some are
 * killed while they have work pending, and the tests compare exit codes, output and windows. The
 * child types build the command lines, while the Queue fixture provides a server in this process,
 * which a test stops first when a child is to serve. Where the sequence of windows matters, a test
 * waits until one notification is queued or on screen before it starts the next.
 */
#include "QueueFixture.h"

#include <list>

namespace
{
// `tocsin notify` with a notification that stays until it is closed.
struct CProducerProcess : CChildProcess
{
    explicit CProducerProcess(const char* text) : CChildProcess(StagePath(L"tocsin.exe"), Arguments(text)) {}

    static CStringW Arguments(const char* text)
    {
        const nlohmann::json request = {{"text", text},
                                        {"timeout", FOR_EVER_MS},
                                        {"helpLink", "Help"},
                                        {"checkBox", {{"label", "Never again"}}},
                                        {"closeButton", true}};
        // The text doubles as the file's name, so it must be valid in a path and differ between
        // producers that run together.
        return Formatted(L"notify \"%s\"", WriteTestFile(TempPath(Formatted(L"%hs.json", text)), request.dump()));
    }
};

struct CServerProcess : CChildProcess
{
    // The constructor waits for the child's announcement, so a test does not post before there is
    // a server.
    CServerProcess() : CChildProcess(StagePath(L"tocsin.exe"), L"serve") { EXPECT_TRUE(WaitForOutput("Serving")); }
};

// Each alert in this process's queue adds to the library's objects, which nothing else changes while a window rests.
void WaitUntilQueued(const std::function<void()>& post)
{
    // Taken before the post: a count read afterwards could already include the new alert, and the
    // wait would then see no rise.
    const uint32_t before = StagedLibrary().GetObjectCount();
    post();
    EXPECT_TRUE(WaitUntil([&] { return StagedLibrary().GetObjectCount() > before; }));
}

TEST_F(Queue, ClicksReachTheRightProcessAndAKilledProducerHarmsNobody)
{
    const CProducerProcess first("First");
    const CPageWindow firstWindow = WaitForNotification("First");
    std::optional<CProducerProcess> killed, last;
    // "First" keeps the screen until it is clicked, so the kill hits a producer whose alert still
    // waits.
    WaitUntilQueued([&] { killed.emplace("Orphan"); });
    killed->Kill();
    WaitUntilQueued([&] { last.emplace("Last"); });

    firstWindow.Click("#notify_checkbox");
    firstWindow.Click("#notify_close_button");
    EXPECT_EQ(first.Wait(), 0u);
    EXPECT_EQ(first.Output(), "{\"outcome\":\"ended\",\"results\":[\"checked\",\"close-button\"]}\n");

    // The dead producer's alert keeps its place and is shown, so it must be closed before "Last"
    // can appear.
    WaitForNotification("Orphan").Click("#notify_close_button");
    const CPageWindow lastWindow = WaitForNotification("Last");
    EXPECT_TRUE(last->IsRunning());
    lastWindow.Click("#notify_help_link");
    lastWindow.Click("#notify_close_button");
    EXPECT_EQ(last->Wait(), 0u);
    EXPECT_EQ(last->Output(), "{\"outcome\":\"ended\",\"results\":[\"help-link\",\"close-button\"]}\n");
}

TEST_F(Queue, KilledServerReleasesItsProducersWhoThenUseTheNextOne)
{
    StopServing();
    const CServerProcess doomed;
    const auto shown = NewBridge("Shown");
    const CWaitingDisplay display(shown);
    const CPageWindow window = WaitForNotification("Shown");
    const auto queued = Post("Queued");
    // Shows that the Done below comes from the kill and not from an earlier return.
    EXPECT_TRUE(display.IsWaiting());

    doomed.Kill();
    EXPECT_EQ(display.Wait(), NotifyStatus::Done);
    EXPECT_TRUE(window.WaitUntilClosed());
    EXPECT_EQ(shown->Display(0), NotifyStatus::Failed);

    const CServerProcess successor;
    EXPECT_NE(RunHost(L"serve").exitCode, 0u);
    // This bridge posted to the server that was killed. Polling tolerates attempts that fail
    // before one reaches the successor.
    EXPECT_TRUE(WaitUntil([&] { return queued->Display(0) == NotifyStatus::Done; }));
    WaitForNotification("Queued");
}

TEST_F(Queue, NotifyServesByItselfWhenNobodyDoes)
{
    StopServing();
    const CProducerProcess alone("Alone");
    WaitForNotification("Alone").Click("#notify_close_button");
    EXPECT_EQ(alone.Wait(), 0u);
    EXPECT_THAT(alone.Output(), testing::HasSubstr("close-button"));
}

TEST_F(Queue, EightProducersOfAThousandNotificationsAllReturnAndLeakNothing)
{
    // A list builds each process in place and never moves it.
    std::list<CChildProcess> producers;
    // 8 producers with 125 notifications each make 1000.
    while (producers.size() < 8)
        producers.emplace_back(ProgramPath(L"busy_producer.exe"), L"125");

    for (const CChildProcess& producer : producers)
    {
        producer.Wait();
        EXPECT_EQ(producer.Output(), "0 failures, 0 objects\n");
    }
    EXPECT_TRUE(WaitUntil([] { return CPageWindow::Visible().empty(); }));
}
} // namespace
