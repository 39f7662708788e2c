/*
 * Tests the notification's document and window, either as a real window on a thread of its own or
 * with substitute hosts and pages on the test's thread. CNotification ties the parts together: a
 * test fills its data, starts or shows the window, clicks or updates, and then calls Results,
 * which waits for the thread to end before it reads the log. CFaultyPage takes the place of the
 * browser's page where an element or a call has to fail. Results are short lines of numbers, so a
 * test can compare a whole run in order.
 */
#include "CrvHTMLLoader.h"
#include "CustomPage.h"
#include "alerts/notify/NotifyProperties.h"
#include "alerts/notify/NotifyWindow.h"
#include "tests/support/FaultyPage.h"
#include "tests/support/MovedInstallation.h"
#include "tests/support/PageWindow.h"
#include "tests/support/QuietHost.h"
#include "tests/support/SharedLog.h"
#include "tests/support/StagedLibrary.h"
#include "tests/support/Taskbar.h"
#include "tocsin/WindowMessages.h"

#include <crv/HtmlDocument.h>
#include <crv/HtmlHostWindow.h>

using testing::ElementsAre;

namespace
{
// Notes each result as its event, its kind, its code and its element, as far as it has them.
class CResultLog final : public CCountedObject<IAlertResponseSink>
{
public:
    HRESULT OnResponse(cf::IKeyValueCollection* response) override
    {
        const CProperties result = response;
        // The target that CNotification put into the data must come back with each response.
        EXPECT_EQ(result.GetOrDefault(QUEUEKEY_EVENTTARGET), L"producer");

        std::string line;
        // Numbers that a response lacks are left out, so lines differ in length: "3" has nothing
        // but its event type, while "2 4 7" has type, kind and code.
        for (const DWORD key : {QUEUEKEY_EVENTTYPE.id, NOTIFYPROP_RESULTKIND.id, NOTIFYPROP_RESULTCODE.id})
        {
            // Tests whether the value is present, not whether it is nonzero, so a code of 0 would
            // still be written.
            if (const auto number = result.Get(Property<DWORD>{key}))
                line += (line.empty() ? "" : " ") + std::to_string(*number);
        }
        if (const auto element = result.Get(NOTIFYPROP_CLICKEDELEMENT))
            line += " " + ToUtf8(*element);

        // Responses can arrive on the notification's thread while the test's thread reads the
        // lines.
        const cf::CSyncLock lock(m_lock);
        m_lines.push_back(line);
        return S_OK;
    }

    std::vector<std::string> Lines() const
    {
        const cf::CSyncLock lock(m_lock);
        // The returned copy is made before the lock is released, so the caller can use it freely.
        return m_lines;
    }

private:
    cf::CCriticalSection m_lock;
    std::vector<std::string> m_lines;
};

// A document of the installed library, run on a thread of its own as a notify alert runs it.
class CNotification final : CMessageFilter
{
public:
    // Sets what the notifications here have in common. A test adds its own properties before
    // Start, and calls Update after it changes them later.
    CNotification()
    {
        data.Set(NOTIFYPROP_EVENTSINK, log);
        data.Set(QUEUEKEY_EVENTTARGET, L"producer");
        data.Set(NOTIFYPROP_CAPTION, L"Corvan Guard Suite");
        // The link's id of 7 is the code in the result "2 4 7" that several tests expect.
        data.Set(NOTIFYPROP_TEXT, LR"(<li><h1>Quick scan</h1></li><li>See <a id="7">the report</a>.</li>)");
    }

    // Ends a window that the test has left open, then waits for its thread, which uses this
    // object's members. Tests rely on this to take a window away at the end of a block.
    ~CNotification()
    {
        document.As<IAlertCommands>()->SetCommands(L"stop");
        Finish();
    }

    void Start()
    {
        // Set on the caller's thread before the other one starts, so the document has its data
        // when the window is created.
        EXPECT_OK(document->SetData(data.Collection()));
        m_thread.Start([this](const cf::CEvent&) {
            Ref<IHtmlDialog> dialog;
            HWND window = nullptr;
            EXPECT_OK(CreateHtmlDialog(dialog));
            m_nCreated = dialog->Create(nullptr, document.As<IHtmlPageDocument>().Get(), &window);
            // Published after Create has returned, and after its result is stored, so whoever sees
            // the handle can rely on both.
            m_hWnd = window;
            // When creation fails there is no message loop: the thread ends at once and Finish
            // returns the error.
            if (SUCCEEDED(m_nCreated))
                EXPECT_EQ(CMessageLoop(*this).Run(), NOTIFY_QUIT_CODE);
        });
    }

    // The selector must name an element of the page in use. A custom page without #notify_text
    // needs one of its own.
    CPageWindow Show(const std::string& selector = "#notify_text")
    {
        Start();
        return CPageWindow::WaitFor(selector);
    }

    void Update() const
    {
        // The document first gets the data, then the request to show it. Without the second call
        // the window would not be told of the change.
        EXPECT_OK(document->SetData(data.Collection()));
        document.As<INotifyRefresh>()->Refresh();
    }

    // How the window's creation went, once it has gone.
    HRESULT Finish() const
    {
        // A notification that was never started has no running thread, so this returns at once
        // with E_PENDING.
        EXPECT_TRUE(WaitUntil([&] { return !m_thread.IsRunning(); }));
        return m_nCreated;
    }

    // The wait comes first, so the list is complete. The window must therefore be closed already,
    // or about to close by itself.
    std::vector<std::string> Results() const { return Finish(), log->Lines(); }

    // Once the window's creation has returned, and so its page has been filled, also while the window is hidden.
    HWND WaitForWindow() const
    {
        // The handle stays null if no window is created. The wait then fails and null is returned.
        EXPECT_TRUE(WaitUntil([&] { return m_hWnd != nullptr; }));
        return m_hWnd;
    }

    const CProperties data = CProperties::Create();
    const Ref<CResultLog> log = MakeObject<CResultLog>();
    const Ref<IAlertData> document = StagedLibrary().Create<IAlertData>(OBJID_NotifyDocument);

private:
    // FALSE leaves each message to the loop's usual translation and dispatch.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

    std::atomic<HRESULT> m_nCreated = E_PENDING;
    std::atomic<HWND> m_hWnd = nullptr;
    cf::CThread m_thread;
};

// The engine's side of a window of the test's own, on the test's thread: it hands what the document posts straight
// back to the document's message map.
class CImmediateHost final : public CQuietHost
{
public:
    explicit CImmediateHost(HWND window = nullptr) : CQuietHost(window) {}

    // Handled before the call returns, so these tests need no message loop. S_FALSE tells that the
    // message map had no handler.
    HRESULT PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Received and dropped, since a posted message has no way to return a result.
        LRESULT result = 0;
        return Deliver(message, wParam, lParam, result) ? S_OK : S_FALSE;
    }
};

// The page's call of one of the document's callbacks, without arguments.
struct CScriptCall final : CCountedObject<IHtmlScriptCall>
{
    // Keeps the pointer and not a copy, so the name must outlive the call object, as a literal
    // does.
    explicit CScriptCall(const char* callback) : name(callback) {}

    const char* GetName() override { return name; }
    UINT GetArgumentCount() override { return 0; }
    // Gives a valid pointer to an empty record, even though the argument count is 0.
    const JsonRecord* GetArguments() override { return &none; }
    JsonRecord& GetResult() override { return result; }

    const char* const name;
    const JsonRecord none;
    JsonRecord result;
};

// A click, not its suppressed copy, on the element that the caller numbers 7.
struct CClickOnSeven final : CCountedObject<IHtmlEvent>
{
    UINT GetEventId() override { return HTMLEVENT_BUTTON; }
    bool IsSuppressed() override { return false; }
    const wchar_t* GetElementId() override { return L"7"; }
};

// Counts the timer ticks that one window of this process takes from its queue.
class CTimerTicks
{
public:
    // The watched window and the count are shared by all instances, because a hook procedure
    // receives no context of its own. Two counters must therefore not overlap, and each new one
    // starts again from 0.
    explicit CTimerTicks(HWND window)
    {
        // Set before the hook is installed, so that the first message it sees is compared with the
        // right window.
        s_hWatched = window;
        s_nTicks = 0;
        // No module handle is needed, as both the procedure and the watched thread belong to this
        // process.
        m_hHook = SetWindowsHookExW(WH_GETMESSAGE, Note, nullptr, GetWindowThreadProcessId(window, nullptr));
        EXPECT_TRUE(m_hHook);
    }

    ~CTimerTicks() { UnhookWindowsHookEx(m_hHook); }

    int Count() const { return s_nTicks; }

private:
    static LRESULT CALLBACK Note(int code, WPARAM removal, LPARAM lParam)
    {
        // The hook also sees messages that are merely peeked at. Requiring PM_REMOVE counts a tick
        // once, at the moment when it is taken and before it is handled.
        if (const auto& message = *reinterpret_cast<const MSG*>(lParam);
            code == HC_ACTION && removal == PM_REMOVE && message.hwnd == s_hWatched && message.message == WM_TIMER)
            ++s_nTicks;
        return CallNextHookEx(nullptr, code, removal, lParam);
    }

    static inline std::atomic<HWND> s_hWatched;
    static inline std::atomic<int> s_nTicks;
    HHOOK m_hHook;
};

class SlideIn : public testing::Test
{
protected:
    // Parks the pointer near the left edge, away from the lower right corner where windows usually
    // appear, so that none starts out hovered.
    void SetUp() override { MoveMouse({5, 300}); }
    // Read once without polling: the test's locals are gone by now, and each CNotification has
    // waited for its thread.
    void TearDown() override { EXPECT_EQ(StagedLibrary().GetObjectCount(), 0u); }

    static RECT WorkArea()
    {
        RECT area;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return area;
    }

    // Only the queue's own window has that title.
    static bool IsQueueWindowVisible() { return IsWindowVisible(FindWindowW(HTML_WINDOW_CLASS, L"CrvNotifyWnd")); }

    static void UseCustomPage(const CNotification& notification, const CStringW& library)
    {
        notification.data.Set(NOTIFYPROP_RESOURCEPAGE, L"custom.htm");
        notification.data.Set(NOTIFYPROP_RESOURCEDLL, library);
    }

    // For driving the document on the test's thread, with a page of the test's own.
    static Ref<CImmediateHost> AttachHost(const CNotification& notification, HWND window = nullptr)
    {
        // The data has to be in the document before a host is attached, in the same order as Start
        // keeps. The caller holds on to the host to send messages through it.
        EXPECT_OK(notification.document->SetData(notification.data.Collection()));
        auto host = MakeObject<CImmediateHost>(window);
        EXPECT_OK(notification.document.As<IHtmlWindowHooks>()->AttachHostWindow(host.Get()));
        return host;
    }

    // This program holds the custom page. Its library is trusted only in the installation, so a test that shows the
    // page puts the copy into an installation of its own.
    static CStringW CopyOfLibrary(const CStringW& path)
    {
        EXPECT_TRUE(CopyFileW(*cf::GetModulePath(ThisModule()), path, FALSE));
        return path;
    }
};
} // namespace

TEST_F(SlideIn, ShowsItsDataAndReportsTheUserWithoutTakingTheFocus)
{
    CNotification notification;
    for (const auto key :
         {NOTIFYPROP_SHOWCLOSEBUTTON, NOTIFYPROP_SHOWHELPLINK, NOTIFYPROP_SHOWPROGRESS, NOTIFYPROP_CHECKBOXCHECKED})
        notification.data.Set(key, true);
    notification.data.Set(NOTIFYPROP_HELPLINKTEXT, L"Learn more");
    notification.data.Set(NOTIFYPROP_CHECKBOXLABEL, L"Tell me <every> time");
    notification.data.Set(NOTIFYPROP_PROGRESS, 40);

    const CPageWindow window = notification.Show();
    // The angle brackets must arrive as characters, which shows that the label is set as text and
    // not as markup.
    ASSERT_TRUE(window.WaitForText("#notify_checkbox", "Tell me <every> time"));
    window.SaveScreenshot(L"notification");
    EXPECT_EQ(window.Attribute("#notify_progress", "value"), "40");
    EXPECT_EQ(window.Rect().right, WorkArea().right);
    EXPECT_EQ(window.Rect().bottom, WorkArea().bottom);
    EXPECT_EQ(NotifyWindowRegistration().Find(), window.Handle());
    // The window appears without becoming the foreground window, and answers a mouse press with a
    // refusal to be activated.
    EXPECT_NE(GetForegroundWindow(), window.Handle());
    EXPECT_EQ(SendMessageW(window.Handle(), WM_MOUSEACTIVATE, 0, HTCLIENT), MA_NOACTIVATE);

    // The system's close command must leave the window open: the message is sent, and so handled,
    // before the clicks that follow.
    SendMessageW(window.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    for (const char* control : {"#notify_checkbox", "#notify_text a", "#notify_help_link", "#notify_close_button"})
        window.Click(control);
    // "3" comes first and "1" last. The lines between match the clicks in order: 1001 for the
    // checkbox, 7 for the link in the text, "2 2 3" for the help link and "2 1 2" for the close
    // button.
    EXPECT_THAT(notification.Results(), ElementsAre("3", "2 4 1001", "2 4 7", "2 2 3", "2 1 2", "1"));
    // The record must not outlast the window, whose thread has ended once Results returns.
    EXPECT_FALSE(NotifyWindowRegistration().Read());
}

TEST_F(SlideIn, ShowsButRecordsItsWindowOnlyThroughATrustedSettingsLibrary)
{
    // Moved before the notification exists, so its window is created under the changed
    // installation.
    const CMovedInstallation installation(TempPath(L"installation"));
    CNotification notification;
    const CPageWindow window = notification.Show();
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    // The missing record is no obstacle to showing the window, which was found visible just
    // before.
    EXPECT_EQ(NotifyWindowRegistration().Read(), std::nullopt);
}

TEST_F(SlideIn, FillGoesOnAndReportsPastAProgressValueThatThePageRefuses)
{
    CNotification notification;
    for (const auto key : {NOTIFYPROP_SHOWPROGRESS, NOTIFYPROP_SHOWHELPLINK, NOTIFYPROP_CHECKBOXCHECKED})
        notification.data.Set(key, true);
    notification.data.Set(NOTIFYPROP_PROGRESS, 40);
    notification.data.Set(NOTIFYPROP_HELPLINKTEXT, L"Learn more");
    notification.data.Set(NOTIFYPROP_CHECKBOXLABEL, L"Never again");
    ASSERT_OK(notification.document->SetData(notification.data.Collection()));

    const auto log = std::make_shared<CSharedLog<std::string>>();
    const auto page = MakeObject<CFaultyPage>("page", PageFaults{.refusesValueOf = "notify_progress"}, log);
    EXPECT_OK(notification.document.As<IHtmlPageDocument>()->SetPageDocument(page.Get()));
    // These steps must still happen although the progress value is refused. The matcher allows
    // further entries and any order.
    EXPECT_THAT(log->Items(),
                testing::IsSupersetOf({"notify_help_link text Learn more", "notify_checkbox text Never again",
                                       "notify_checkbox state 64 0"}));
    // Just the "3" of the filled page: no window was started, so there is no closing "1".
    EXPECT_THAT(notification.Results(), ElementsAre("3"));
}

TEST_F(SlideIn, FillEndsAtAMissingElementThatItNeedsAndGoesOnPastOthers)
{
    const std::pair<const char*, HRESULT> cases[] = {
        {"body", HR_NOT_FOUND},
        {"notify_caption", HR_NOT_FOUND},
        {"notify_text", HR_NOT_FOUND},
        {"notify_progress", HR_NOT_FOUND},
        {"notify_checkbox", HR_NOT_FOUND},
        {"notify_close_button", S_OK},
        {"notify_help_link", S_OK},
    };
    for (const auto& [missing, expected] : cases)
    {
        // A new one for each case, so that its log starts empty.
        CNotification notification;
        // Progress and checkbox are asked for in the data, while the close button and the help
        // link are not.
        for (const auto key : {NOTIFYPROP_SHOWPROGRESS, NOTIFYPROP_CHECKBOXCHECKED})
            notification.data.Set(key, true);
        notification.data.Set(NOTIFYPROP_CHECKBOXLABEL, L"Never again");
        ASSERT_OK(notification.document->SetData(notification.data.Collection()));

        const auto log = std::make_shared<CSharedLog<std::string>>();
        const auto page = MakeObject<CFaultyPage>("page", PageFaults{.lacks = {missing}}, log);
        EXPECT_EQ(notification.document.As<IHtmlPageDocument>()->SetPageDocument(page.Get()), expected) << missing;
        // A fill that succeeds reports one result, and one that breaks off reports none.
        EXPECT_EQ(notification.Results().size(), SUCCEEDED(expected) ? 1u : 0u) << missing;
    }
}

// The stand-in answers no reads, and so cannot tell whether the element closes the window.
TEST_F(SlideIn, AnswersTheEngineWithAFailedReadOfAClickedElement)
{
    CNotification notification;
    ASSERT_OK(notification.document->SetData(notification.data.Collection()));
    const auto element = MakeObject<CFaultyPage>("7", PageFaults{}, std::make_shared<CSharedLog<std::string>>());

    // Starts as false, so the true found below was set by the document. The click counts as
    // handled although the call returns an error.
    bool handled = false;
    EXPECT_EQ(notification.document.As<IHtmlPageDocument>()->OnElementEvent(
                  nullptr, element.Get(), MakeObject<CClickOnSeven>().Get(), &handled),
              E_NOTIMPL);
    EXPECT_TRUE(handled);
    EXPECT_THAT(notification.Results(), ElementsAre("2 4 7"));
}

TEST_F(SlideIn, FollowsUpdatesUntilOneSetsATimeout)
{
    // Declared first, so the taskbar stays where it is until the notification has been destroyed.
    const CTaskbar taskbarAtTheTop;
    CNotification notification;
    notification.data.Set(NOTIFYPROP_CEFPAGE, true);
    notification.data.Set(NOTIFYPROP_CHECKBOXLABEL, L"Has no state");
    notification.data.Set(NOTIFYPROP_NOTIFICATIONTYPE, 0);
    notification.data.Set(NOTIFYPROP_WIDTH, 300);

    const CPageWindow window = notification.Show();
    // 1 is the value of ABE_TOP, so the page has been told which edge the taskbar occupies.
    EXPECT_EQ(window.Attribute("body", "abe"), "1");
    EXPECT_EQ(window.Rect().right - window.Rect().left, 300);
    // With NOTIFYPROP_CEFPAGE set, the window is expected without the layered style.
    EXPECT_FALSE(GetWindowLongW(window.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
    // The checkbox has a label but no state, and the footer is hidden all the same.
    for (const char* hidden : {"#notify_close_button", "#notify_progress", ".footer"})
        EXPECT_FALSE(window.IsShown(hidden)) << hidden;

    notification.data.Set(NOTIFYPROP_TEXT, L"<li><h1>One threat found</h1></li><li>It was put in quarantine.</li>");
    notification.data.Set(NOTIFYPROP_SHOWCLOSEBUTTON, true);
    // The update carries three changes at once. The text serves as the signal that it has arrived,
    // before button and state are checked.
    notification.data.Set(NOTIFYPROP_STATE, 3);
    notification.Update();
    ASSERT_TRUE(window.WaitForText("#notify_text", "One threat found"));
    EXPECT_TRUE(window.IsShown("#notify_close_button"));
    EXPECT_EQ(window.Attribute("body", "state"), "3");
    window.SaveScreenshot(L"notification-opaque");

    notification.data.Set(NOTIFYPROP_TIMEOUT, 1);
    notification.Update();
    // The timeout ends the window, so no user result stands between "3" and "1".
    EXPECT_THAT(notification.Results(), ElementsAre("3", "1"));
}

TEST_F(SlideIn, OutlastsItsTimeoutUnderThePointer)
{
    CNotification notification;
    notification.data.Set(NOTIFYPROP_KEEPWHILEHOVERED, true);
    const CPageWindow window = notification.Show();
    window.Hover("#notify_text");
    // Wraps the page's own timer function to count its calls while still running it. The braces
    // keep the helper constant out of the page's global names.
    window.Evaluate("{ const update = updateTimer; window.laps = 0; updateTimer = r => (++laps, update(r)); }");

    // Set only after the pointer is over the window and the counter is in place, so the time
    // cannot run out before either.
    notification.data.Set(NOTIFYPROP_TIMEOUT, 20);
    notification.Update();
    // More than three calls with the window still open show that the timer starts over for as long
    // as the pointer stays.
    EXPECT_TRUE(window.WaitUntilTrue("laps > 3"));
    MoveMouse({5, 300});
    EXPECT_THAT(notification.Results(), ElementsAre("3", "1"));
}

// The window's own timer stands in for the page's only where there is a time to keep.
TEST_F(SlideIn, StaysForTheUserWhenItsTimeoutIsTakenAwayAndThePageCannotBeTold)
{
    CNotification notification;
    notification.data.Set(NOTIFYPROP_SHOWCLOSEBUTTON, true);
    // Long enough not to run out during the test, so there is a timeout to take away.
    notification.data.Set(NOTIFYPROP_TIMEOUT, 600000);
    const CPageWindow window = notification.Show();
    // From here on the page's timer function throws, so the update cannot pass the new timeout on
    // to the page.
    window.Evaluate("updateTimer = () => { throw new Error('no timer'); }");

    notification.data.Set(NOTIFYPROP_TIMEOUT, 0);
    notification.data.Set(NOTIFYPROP_TEXT, L"<li>Still here</li>");
    notification.Update();
    // Waiting for the new text shows that the rest of the update went through despite the
    // exception.
    ASSERT_TRUE(window.WaitForText("#notify_text", "Still here"));
    window.Click("#notify_close_button");
    // "2 1 2" shows that the window was ended by the user's click and not by a timer.
    EXPECT_THAT(notification.Results(), ElementsAre("3", "2 1 2", "1"));
}

TEST_F(SlideIn, EndsWhenAnAbsentUserIsBack)
{
    CNotification notification;
    notification.data.Set(NOTIFYPROP_INPUT, 1);
    const CPageWindow window = notification.Show();
    // Each poll moves the pointer between x = 6 and x = 5, because setting it to the same place
    // again would not be a movement.
    EXPECT_TRUE(WaitUntil([&, x = 0]() mutable { return MoveMouse({5 + ++x % 2, 300}), !IsWindow(window.Handle()); }));
    EXPECT_THAT(notification.Results(), ElementsAre("3", "1"));
}

TEST_F(SlideIn, DirectOneGivesWayAndReportsOnlyTheUser)
{
    CNotification direct;
    direct.data.Set(NOTIFYPROP_POLLOTHERWINDOW, true);
    direct.data.Set(ALERTOPT_CLOSEONLINK, true);
    // This one is on screen before the other starts, so it has to hide and not merely stay hidden.
    const CPageWindow window = direct.Show();
    {
        CNotification queued;
        queued.Start();
        // The block ends with the destructor of the other notification, which closes that window
        // and lets this one return.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window.Handle()); }));
    }
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window.Handle()); }));
    // Coming back must not take the focus either.
    EXPECT_NE(GetForegroundWindow(), window.Handle());

    window.Click("#notify_text a");
    // The click on the link closes the window because of ALERTOPT_CLOSEONLINK. The "3" and "1"
    // that a queued notification reports are absent.
    EXPECT_THAT(direct.Results(), ElementsAre("2 4 7"));
}

TEST_F(SlideIn, IsNotKeptForThePointerWhenThePageLacksItsContent)
{
    // A real window of the test's own stands behind the host, as there is no browser here to
    // create one.
    CWindowImpl window;
    ASSERT_TRUE(window.Create(ThisModule(), L"Notification"));
    ShowWindow(window, SW_SHOWNOACTIVATE);

    CNotification notification;
    notification.data.Set(NOTIFYPROP_KEEPWHILEHOVERED, true);
    const auto host = AttachHost(notification, window);
    // Called by hand in the engine's place, after the host is attached and before the page is set.
    notification.document.As<IHtmlWindowHooks>()->OnWindowCreated(host.Get());
    // Takes the window's registration away again.
    const ScopeExit destroyed([&] { host->PostMessage(WM_DESTROY, 0, 0); });

    const auto log = std::make_shared<CSharedLog<std::string>>();
    // Lacks the element in question, although the data asks for the window to be kept under the
    // pointer.
    const auto page = MakeObject<CFaultyPage>("page", PageFaults{.lacks = {"div.content"}}, log);
    const auto document = notification.document.As<IHtmlPageDocument>();
    ASSERT_OK(document->SetPageDocument(page.Get()));
    bool handled = false;
    EXPECT_OK(document->OnScriptCallback(page.Get(), MakeObject<CScriptCall>("CallbackClose").Get(), &handled));
    // The page's request to close leads straight to its closing animation, so the window was not
    // held back.
    EXPECT_THAT(log->Items(), testing::Contains("page script slideOut"));
}

TEST_F(SlideIn, DirectOneIsNoLongerKeptForThePointerOnceItsPollHasFoundThePointerAway)
{
    CNotification direct;
    direct.data.Set(NOTIFYPROP_POLLOTHERWINDOW, true);
    direct.data.Set(NOTIFYPROP_KEEPWHILEHOVERED, true);
    const CPageWindow window = direct.Show();
    // The page must be filled before the other window appears, so that the keeping for the pointer
    // is already in force.
    ASSERT_TRUE(window.WaitForText("#notify_text", "Quick scan"));
    {
        CNotification queued;
        queued.Start();
        // The pointer is still parked at the left edge, so the poll that hides this window also
        // finds the pointer away from it.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window.Handle()); }));
    }
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window.Handle()); }));

    window.Hover("#notify_text");
    direct.data.Set(NOTIFYPROP_TIMEOUT, 20);
    direct.Update();
    // The window closes at its timeout even though the pointer is now over it.
    EXPECT_TRUE(window.WaitUntilClosed());
}

// It comes while the queue's window is on screen, and so gives way from the start. The ticks of that time cannot tell
// where the pointer is, and must not forget it.
TEST_F(SlideIn, DirectOneUnderThePointerGivesWayOnceThePointerHasGone)
{
    // Where the window will be, so that the pointer is over it at every tick until it moves.
    const RECT area = WorkArea();
    // 40 pixels in from the lower right corner of the work area, where the window will be placed.
    MoveMouse({area.right - 40, area.bottom - 40});
    CNotification direct;
    direct.data.Set(NOTIFYPROP_POLLOTHERWINDOW, true);
    direct.data.Set(NOTIFYPROP_KEEPWHILEHOVERED, true);
    direct.data.Set(NOTIFYPROP_ANIMATE, 0);
    direct.data.Set(NOTIFYPROP_TIMEOUT, 100);
    {
        CNotification first;
        first.Start();
        // The queue's window must be visible before the direct one starts, so that the latter is
        // hidden from its first moment.
        EXPECT_TRUE(WaitUntil(IsQueueWindowVisible));
        direct.Start();
        // Its filled page holds it for the pointer from now on.
        const HWND hidden = direct.WaitForWindow();
        const CTimerTicks ticks(hidden);
        // At least one tick has to pass while the window is hidden, as that is the case under
        // test.
        EXPECT_TRUE(WaitUntil([&] { return ticks.Count() >= 1; }));
        EXPECT_FALSE(IsWindowVisible(hidden));
    }
    const CPageWindow window = CPageWindow::WaitFor(direct.WaitForWindow());
    ASSERT_TRUE(window.WaitForText("#notify_text", "Quick scan"));
    // Made after the earlier counter has gone out of scope, since the two would share their window
    // and count.
    const CTimerTicks ticks(window.Handle());

    CNotification queued;
    queued.Start();
    EXPECT_TRUE(WaitUntil(IsQueueWindowVisible));
    // The first of two more ticks began after the queued window showed, and has ended when the second is taken.
    const int seen = ticks.Count();
    EXPECT_TRUE(WaitUntil([&] { return ticks.Count() >= seen + 2; }));
    // The queue's window is up and a full tick has passed, yet the pointer still holds this one in
    // place.
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    MoveMouse({5, 300});
    // Once the pointer has left, the window gives way to the queued one.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window.Handle()); }));
}

TEST_F(SlideIn, CustomPageWithoutScriptsIsFilledUpdatedAndClosed)
{
    // Has to exist before the library is copied, because the copy goes into its folder.
    const CMovedInstallation installation(TempPath(L"installation"));
    const CStringW library = CopyOfLibrary(TempPath(LR"(installation\custom.dll)"));

    CNotification notification;
    UseCustomPage(notification, library);
    // The umlaut and the sharp s show that the bytes are read in the right encoding on their way
    // to the page.
    const std::string markup = R"(<p id="line">Größe</p><button id="go">Go</button>)"
                               R"(<button id="notify_close_button">Close</button>)";
    notification.data.Set(NOTIFYPROP_CUSTOMHTMLDATA, cf::Bytes(markup.begin(), markup.end()));
    const CPageWindow window = notification.Show("#custom");
    EXPECT_EQ(window.Text("#line"), "Größe");

    // Names the element by its id. The markup replaces what is inside it, so a <b> turns up within
    // #line.
    notification.data.Set(NOTIFYPROP_UPDATETARGET, L"line");
    notification.data.Set(NOTIFYPROP_UPDATEHTML, L"<b>Next</b>");
    notification.Update();
    EXPECT_TRUE(window.WaitForText("#line b", "Next"));

    // An element of a custom page is reported by its id. The close button gives two lines: the
    // plain click, then the closing result with the same id.
    window.Click("#go");
    window.Click("#notify_close_button");
    EXPECT_THAT(notification.Results(),
                ElementsAre("3", "2 go", "2 notify_close_button", "2 1 2 notify_close_button", "1"));

    CNotification timed;
    UseCustomPage(timed, library);
    timed.data.Set(NOTIFYPROP_TIMEOUT, 20);
    timed.Start();
    // This page has no scripts that could keep the time, so the timeout must work without them.
    EXPECT_THAT(timed.Results(), ElementsAre("3", "1"));
}

TEST_F(SlideIn, CustomPageLeavesAnUpdateOfAnElementThatThePageLacks)
{
    const CMovedInstallation installation(TempPath(L"installation"));
    const CStringW library = CopyOfLibrary(TempPath(LR"(installation\custom.dll)"));

    CNotification notification;
    UseCustomPage(notification, library);
    // No window here: the document is driven by direct calls on the test's thread.
    const auto host = AttachHost(notification);
    HtmlWindowStyle style = {};
    // Called before the page is handed over, and its own success is required. The resulting style
    // is not examined.
    ASSERT_OK(notification.document.As<IHtmlWindowHooks>()->AdjustWindowStyle(&style));

    const auto log = std::make_shared<CSharedLog<std::string>>();
    const auto page = MakeObject<CFaultyPage>("page", PageFaults{.lacks = {"line"}}, log);
    ASSERT_OK(notification.document.As<IHtmlPageDocument>()->SetPageDocument(page.Get()));
    notification.data.Set(NOTIFYPROP_UPDATETARGET, L"line");
    notification.data.Set(NOTIFYPROP_UPDATEHTML, L"<b>Next</b>");
    // Update itself expects success from SetData, and the missing element must not add a result
    // either.
    notification.Update();
    EXPECT_THAT(notification.Results(), ElementsAre("3"));
}

// A 64-bit module usually lies above 4 GB, as this program does.
TEST_F(SlideIn, CustomPageShowsAnImageFromTheProducersModule)
{
    // Below that limit a handle cut to 32 bits would still be correct, and the test would prove
    // nothing.
    ASSERT_GT(reinterpret_cast<uint64_t>(ThisModule()), MAXDWORD);
    const CMovedInstallation installation(TempPath(L"installation"));
    const CStringW library = CopyOfLibrary(TempPath(LR"(installation\custom.dll)"));

    CNotification notification;
    UseCustomPage(notification, library);
    notification.data.Set(NOTIFYPROP_BGIMAGEMODULE, ThisModule());
    notification.data.Set(NOTIFYPROP_BGIMAGEID, IDH_PICTURE);
    // The image's address carries the number of the property that holds the resource id, not the
    // resource id itself. The page thus reaches IDH_PICTURE through the data.
    notification.data.Set(NOTIFYPROP_CUSTOMHTML,
                          Formatted(LR"(<img id="picture" src="CRV_ALERT_DYN_RES_%lu">)", NOTIFYPROP_BGIMAGEID.id));
    const CPageWindow window = notification.Show("#picture");
    // "complete" is also true for an image that failed to load, so the width of 8 is what shows
    // that the picture arrived.
    EXPECT_TRUE(window.WaitUntilTrue("picture.complete && picture.naturalWidth == 8"));
}

TEST_F(SlideIn, RefusesACustomPageThatIsUntrustedOrRelative)
{
    // The first library is a real copy but lies outside the installation. The second is a bare
    // file name without a path.
    const std::pair<CStringW, HRESULT> cases[] = {
        {CopyOfLibrary(TempPath(L"custom.dll")), E_ACCESSDENIED},
        {L"uiTocsin.dll", E_INVALIDARG},
    };
    for (const auto& [library, expected] : cases)
    {
        CNotification notification;
        UseCustomPage(notification, library);
        notification.Start();
        // The refusal comes from the creation of the window, and the two reasons are told apart by
        // their error codes.
        EXPECT_EQ(notification.Finish(), expected);
    }
}

TEST_F(SlideIn, ATestAlertRunsItsCommandsAndReportsToTheCommandWindow)
{
    struct CHarness final : CMessageMap
    {
        BEGIN_MSG_MAP(CHarness)
        MESSAGE_HANDLER(RWM_RUNPAGECOMMANDS, Note)
        MESSAGE_HANDLER(RWM_TESTCASEIMAGE, Note)
        MESSAGE_HANDLER(WM_CLOSE, Note)
        END_MSG_MAP()

        LRESULT Note(UINT message, WPARAM, LPARAM lParam, BOOL&)
        {
            // Of RWM_TESTCASEIMAGE only the low word of lParam is kept; the other messages are
            // noted with the whole value.
            heard.push_back(message == RWM_TESTCASEIMAGE ? LOWORD(lParam) : lParam);
            return 0;
        }

        // Needs no lock: a window's messages are handled on the thread that created it, which here
        // is the test's own.
        std::vector<LPARAM> heard;
    } harness;
    // Declared after the harness and so destroyed before it, which keeps the message map valid for
    // as long as the window exists.
    CWindowImpl commandWindow;
    ASSERT_TRUE(commandWindow.Create(ThisModule(), L"Harness", &harness));

    CNotification notification;
    notification.data.Set(NOTIFYPROP_TESTALERT, true);
    notification.data.Set(NOTIFYPROP_WIDTH, 300);
    notification.data.Set(NOTIFYPROP_COMMANDWINDOW, commandWindow);
    // Two commands separated by a semicolon, hence the count of 2 among the values below. Nobody
    // clicks here, so the window ends through its commands.
    notification.data.Set(NOTIFYPROP_COMMANDS, L"snapshot 9; done");
    notification.Start();
    EXPECT_THAT(notification.Results(), ElementsAre("3", "1"));

    // The count of commands, the picture's width, its number, and the close.
    EXPECT_TRUE(WaitUntil([&] { return harness.heard.size() == 4; }));
    // The comparison ignores the order of arrival. 300 is the width set above, 9 the number given
    // to the snapshot, and 0 the lParam that came with WM_CLOSE.
    EXPECT_THAT(harness.heard, testing::UnorderedElementsAre(2, 300, 9, 0));
}
