/*
 * Sends the queue's messages directly and compares the immediate answers with the events that
 * arrive later, then covers the queue client, the record of the window on screen and the creation
 * of the server. CRawProducer connects, subscribes a log and sends requests under small numbers;
 * the log collects which numbers ended and which had a user result. The alerts have a long timeout
 * and a close button, so that a window stays until a test acts on it. The last test swaps a
 * function pointer of the whole program and must put it back.
 */
#include "ObjectCreators.h"
#include "QueueFixture.h"
#include "alerts/notify/NotifyWindow.h"
#include "tests/support/MovedInstallation.h"

// The import pointer through which code linked into this program reaches CreateThread. The last
// test puts a function of its own there.
extern "C" decltype(&CreateThread) __imp_CreateThread;

using testing::ElementsAre;

namespace
{
// Speaks to the server without a queue client, which would hide a second last event.
class CRawProducer
{
public:
    CRawProducer()
    {
        Ref<cf::IIpcManager> manager;
        EXPECT_OK(cf::CreateObject(cf::IIpcManager::ID, manager));
        EXPECT_OK(manager->Connect(Formatted(L"ToasterNotify\\SessionID_%lu", GetCurrentSessionId()), &m_spChannel));
        // Subscribed before the constructor returns, and so before the first request, so that no
        // end can be missed.
        EXPECT_OK(m_spChannel->Subscribe(QueueEventChannel, m_spLog.Get()));
    }

    // Alerts go by numbers here.
    HRESULT Send(const GUID& message, DWORD number, const Ref<cf::ISerializableObject>& alert = nullptr) const
    {
        const CProperties body = CProperties::Create();
        // GUID{4} has 4 in its first field and zeros elsewhere. The log reads the number back from
        // Data1.
        body.Set(QUEUEKEY_ALERTID, GUID{number});
        body.Set(QUEUEKEY_ALERTOBJECT, alert);
        CProperties reply;
        EXPECT_OK(m_spChannel->Send(message, body.Collection(), reply.Put()));
        // The expectation above covers the transport alone. The value returned here is the
        // server's own answer, which may well be a failure that the test wants.
        return reply.GetOrDefault(QUEUEKEY_RESULT);
    }

    std::vector<DWORD> WaitForEnds(size_t count) const { return m_spLog->ended.WaitFor(count); }
    std::vector<DWORD> WaitForResults(size_t count) const { return m_spLog->results.WaitFor(count); }

private:
    struct CEndLog final : CCountedObject<cf::IIpcMessageHandler>
    {
        HRESULT OnMessage(const GUID&, const wchar_t*, cf::IObject* body) override
        {
            const CProperties event = Ref(body).As<cf::IKeyValueCollection>();
            const DWORD number = event.GetOrDefault(QUEUEKEY_EVENTALERTID).Data1;
            // Other event types are dropped. Numbers are not merged, so an alert that ended twice
            // would appear twice and break the comparison.
            if (const auto type = event.Get(QUEUEKEY_EVENTTYPE); type == NotifyEvent::Ended)
                ended.Add(number);
            else if (type == NotifyEvent::UserResult)
                results.Add(number);
            return S_OK;
        }

        CSharedLog<DWORD> ended;
        CSharedLog<DWORD> results;
    };

    // Declared before the channel and so destroyed after it: the log outlives the channel that it
    // is subscribed to.
    const Ref<CEndLog> m_spLog = MakeObject<CEndLog>();
    Ref<cf::IIpcClientChannel> m_spChannel;
};

Ref<CNotifyAlertImpl> NewAlert(const char* text = "Never shown")
{
    const auto alert = MakeObject<CNotifyAlertImpl>();
    alert->SetText(ListItem(text));
    alert->SetTimeout(FOR_EVER_MS);
    alert->SetOptionBool(static_cast<DWORD>(NotifyOption::ShowCloseButton), true);
    return alert;
}

TEST_F(Queue, RequestsAreAnsweredAndEveryAcceptedAlertEndsExactlyOnce)
{
    // With a floor of 5, alert 1 of priority 4 is accepted and then ends without a window.
    Configure(NotificationSetting::NotificationFloor, 5);
    const auto unimportant = NewAlert();
    unimportant->SetOptionDword(ALERTOPT_PRIORITY.id, 4);
    const auto broken = NewAlert();
    broken->SetResourcePage(L"page.htm");
    // The file holds nothing but the two letters, so no page can come from it. The add is still
    // answered with S_OK, and the failure shows up later as the end of alert 2.
    broken->SetResourceDll(WriteTestFile(TempPath(L"untrusted.dll"), "MZ"));

    const CRawProducer producer;
    EXPECT_EQ(producer.Send(QueueMsgAdd, 1, unimportant), S_OK);
    EXPECT_EQ(producer.Send(QueueMsgAdd, 2, broken), S_OK);
    EXPECT_EQ(producer.Send(QueueMsgAdd, 3, NewAlert("On screen")), S_OK);
    EXPECT_EQ(producer.Send(QueueMsgAdd, 4, NewAlert()), S_OK);
    EXPECT_EQ(producer.Send(QueueMsgAdd, 5, NewAlert()), S_OK);
    const CPageWindow window = WaitForNotification("On screen");

    // Number 4 still waits behind the window, so it cannot be added again. The next request
    // carries no alert at all and gets a different error.
    EXPECT_EQ(producer.Send(QueueMsgAdd, 4, NewAlert()), E_FAIL);
    EXPECT_EQ(producer.Send(QueueMsgAdd, 9), E_NOINTERFACE);
    // The three updates differ by where the alert is: 3 is on screen, 4 is waiting and 9 is
    // unknown.
    EXPECT_EQ(producer.Send(QueueMsgUpdate, 3, NewAlert("Still on screen")), S_FALSE);
    EXPECT_EQ(producer.Send(QueueMsgUpdate, 4, NewAlert()), E_FAIL);
    EXPECT_EQ(producer.Send(QueueMsgUpdate, 9, NewAlert()), HR_FILE_NOT_FOUND);
    // A removal is answered with S_OK whether the number is unknown (9), on screen (3), waiting
    // (4) or already removed (4 again).
    for (const DWORD number : {9, 3, 4, 4})
        EXPECT_EQ(producer.Send(QueueMsgRemove, number), S_OK);
    // 3 is absent because its removal leaves the window on screen, and 4 appears once despite two
    // removals.
    EXPECT_THAT(producer.WaitForEnds(3), ElementsAre(1, 2, 4));

    Hold(true);
    // Under a hold the alert is turned away with S_FALSE, and 6 never appears among the ends.
    EXPECT_EQ(producer.Send(QueueMsgAdd, 6, NewAlert()), S_FALSE);
    EXPECT_TRUE(window.WaitForText("#notify_text", "Still on screen"));
    window.Click("#notify_close_button");
    // The click ends 3. Then 5, which was queued before the hold, ends without having been
    // clicked.
    EXPECT_THAT(producer.WaitForEnds(5), ElementsAre(1, 2, 4, 3, 5));
}

// What another process may have left in an alert's properties: the addressing of some other alert's events.
Ref<CWrittenAlert> ReaddressedAlert()
{
    const CProperties properties = CProperties::Create();
    properties.Set(NOTIFYPROP_TEXT, ListItem("Updated"));
    // 77 is a number that no test adds, so an event under it would stand out in the log.
    properties.Set(QUEUEKEY_EVENTALERTID, GUID{77});
    return MakeObject<CWrittenAlert>(properties);
}

TEST_F(Queue, AnUpdateCannotReaddressTheEventsOfTheWindowOnScreen)
{
    const CRawProducer producer;
    EXPECT_EQ(producer.Send(QueueMsgAdd, 3, NewAlert("On screen")), S_OK);
    const CPageWindow window = WaitForNotification("On screen");

    EXPECT_EQ(producer.Send(QueueMsgUpdate, 3, ReaddressedAlert()), S_FALSE);
    EXPECT_TRUE(window.WaitForText("#notify_text", "Updated"));
    window.Click("#notify_close_button");
    // The update's text was taken but its addressing was not: both the result and the end still
    // carry 3.
    EXPECT_THAT(producer.WaitForResults(1), ElementsAre(3));
    EXPECT_THAT(producer.WaitForEnds(1), ElementsAre(3));
}

// A window whose page dies ends without being asked to close, and the queue goes on all the same.
TEST_F(Queue, GoesOnPastAWindowWhosePageDies)
{
    const CRawProducer producer;
    producer.Send(QueueMsgAdd, 1, NewAlert("Its page dies"));
    producer.Send(QueueMsgAdd, 2, NewAlert("Next"));
    WaitForNotification("Its page dies").CrashPage();

    // Nobody clicked or removed alert 1, so this end stems from the loss of the page.
    EXPECT_THAT(producer.WaitForEnds(1), ElementsAre(1));
    WaitForNotification("Next");
}

TEST_F(Queue, ShutdownEndsTheWindowAndWhatWaits)
{
    const CRawProducer producer;
    producer.Send(QueueMsgAdd, 1, NewAlert("On screen"));
    producer.Send(QueueMsgAdd, 2, NewAlert());
    const CPageWindow window = WaitForNotification("On screen");

    server->ShutdownQueue();
    // Checked without waiting: the window must be gone by the time ShutdownQueue returns.
    EXPECT_FALSE(IsWindow(window.Handle()));
    // The alert on screen ends first, then the one that waited.
    EXPECT_THAT(producer.WaitForEnds(2), ElementsAre(1, 2));
    EXPECT_HRESULT_FAILED(producer.Send(QueueMsgAdd, 3, NewAlert()));
}

// Its page is in this program's resources. A producer's library is trusted only in the installation, so the copy goes
// into an installation of the test's own. The page notes what it found, which shows that it was loaded: a notification
// refused before its window would end just the same. The browser keeps the note for as long as it runs, so the window
// before takes away what an earlier page of this browser may have left.
TEST_F(Queue, ANotificationWhosePageHasNoBodyEndsAndTheNextIsShown)
{
    const CMovedInstallation installation(TempPath(L"installation"));
    const CStringW library = TempPath(LR"(installation\frames.dll)");
    // The running test program itself is copied under a library's name, since its resources hold
    // frames.htm.
    ASSERT_TRUE(CopyFileW(*cf::GetModulePath(ThisModule()), library, FALSE));
    const auto bodiless = NewAlert();
    bodiless->SetResourcePage(L"frames.htm");
    bodiless->SetResourceDll(library);

    const CRawProducer producer;
    EXPECT_EQ(producer.Send(QueueMsgAdd, 1, NewAlert("Before")), S_OK);
    const CPageWindow before = WaitForNotification("Before");
    before.Evaluate("localStorage.removeItem('frames.htm')");
    EXPECT_EQ(producer.Send(QueueMsgAdd, 2, bodiless), S_OK);
    EXPECT_EQ(producer.Send(QueueMsgAdd, 3, NewAlert("Next")), S_OK);
    // Alerts 2 and 3 were queued while this window stood, so its end brings up the page without a
    // body next and "Next" after it.
    before.Click("#notify_close_button");
    EXPECT_THAT(producer.WaitForEnds(2), ElementsAre(1, 2));
    const CPageWindow next = WaitForNotification("Next");
    EXPECT_EQ(next.Evaluate("localStorage.getItem('frames.htm')"), nlohmann::json("has no body"));
    next.Click("#notify_close_button");
    EXPECT_THAT(producer.WaitForEnds(3), ElementsAre(1, 2, 3));
}

TEST_F(Queue, ClientNeedsAListenerAndDropsOneForARecordThatOutlivedItsWindow)
{
    Hold(true);
    const auto client = StagedLibrary().Create<INotificationQueueClient>(OBJID_NotificationQueueClient);
    const Ref<IPopupAlert> alert = NewAlert();
    GUID id{};
    // No listener has been added yet, so both calls fail, although the same calls succeed further
    // down.
    EXPECT_EQ(client->EnqueueAlert(alert.Get(), &id), E_FAIL);
    EXPECT_EQ(client->UpdateAlert(id, alert.Get()), E_FAIL);

    client->AddQueueListener(1);
    client->AddQueueListener(1);
    EXPECT_EQ(client->EnqueueAlert(alert.Get(), &id), S_FALSE);
    EXPECT_EQ(client->UpdateAlert(id, alert.Get()), S_OK) << "a held alert is forgotten, so nothing is sent";

    // The desktop's window exists but has no queue behind it, so the record now points at a window
    // that is not a notification.
    ASSERT_OK(NotifyWindowRegistration().Register(GetDesktopWindow()));
    EXPECT_EQ(client->EnqueueAlert(alert.Get(), &id), E_FAIL);
    // The failed call has also removed the misleading record.
    EXPECT_EQ(NotifyWindowRegistration().Read(), std::nullopt);

    // Written again because the call before took the record away. This time a bridge meets it.
    ASSERT_OK(NotifyWindowRegistration().Register(GetDesktopWindow()));
    EXPECT_EQ(NewBridge()->Display(0), NotifyStatus::Done) << "the bridge listens afresh and tries again";
}

TEST_F(Queue, ANotificationTakesItsRecordAwayBeforeItsWindowGoes)
{
    // Static, because the hook procedure must be a lambda without captures to convert to a
    // function pointer.
    static HWND watched;
    // Starts as true, so the test also fails if the hook never sees the message.
    static std::atomic<bool> wasRecordedAtItsEnd = true;
    const auto bridge = Post("Closing");
    watched = WaitForNotification("Closing").Handle();
    ASSERT_EQ(NotifyWindowRegistration().Read(), watched);

    // The window's last message: from then on a producer could find the record alone and take the server for dead.
    const HHOOK hook = SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) {
            // This kind of hook runs before the window procedure gets the message, so the record
            // is read at the moment when WM_NCDESTROY is about to be handled.
            if (const auto& call = *reinterpret_cast<CWPSTRUCT*>(lParam);
                call.hwnd == watched && call.message == WM_NCDESTROY)
                wasRecordedAtItsEnd = NotifyWindowRegistration().Read() == watched;
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetWindowThreadProcessId(watched, nullptr));
    const ScopeExit unhook([&] { UnhookWindowsHookEx(hook); });

    EXPECT_EQ(bridge->Close(), NotifyStatus::Done);
    EXPECT_TRUE(WaitUntil([] { return !IsWindow(watched); }));
    EXPECT_FALSE(wasRecordedAtItsEnd);
}

TEST_F(Queue, SessionHasOneServerAndNoBridgeWithoutIt)
{
    Ref<cf::IObject> object;
    // The fixture has already created the session's server, so a second one is refused.
    EXPECT_EQ(StagedLibrary().Create(OBJID_NotificationQueueServer, NULL_ID, object.PutVoid()), OBJERR_NOINTERFACE);
    EXPECT_TRUE(NewBridge());

    StopServing();
    // Created directly instead of through NewBridge, which would go on to use the bridge that is
    // refused here.
    EXPECT_EQ(StagedLibrary().Create(OBJID_NotifyBridge, NULL_ID, object.PutVoid()), OBJERR_NOINTERFACE);
}

// Without the fixture, so that no server is running which could be the reason for the failure.
TEST(QueueServer, IsNotCreatedWhenItsWorkerCannotStart)
{
    DWORD protection = 0;
    // The import table is normally write-protected, so its page must be made writable before the
    // pointer can be replaced.
    ASSERT_TRUE(VirtualProtect(&__imp_CreateThread, sizeof(void*), PAGE_READWRITE, &protection));
    // The replacement takes CreateThread's six arguments and returns a null handle, which is how
    // CreateThread reports failure.
    const auto real =
        std::exchange(__imp_CreateThread, [](auto, auto, auto, auto, auto, auto) -> HANDLE { return {}; });

    Ref<cf::IObject> server;
    // Calls the function linked into this program and not the staged library, whose imports the
    // replaced pointer does not touch.
    EXPECT_HRESULT_FAILED(CreateNotificationQueueServerObject(NULL_ID, server.PutVoid(), nullptr));
    // Put back straight after the call. There is no ASSERT in between that could leave the test
    // with the pointer still replaced.
    __imp_CreateThread = real;
    // A server that was half built must not stay behind in the count.
    EXPECT_EQ(g_liveObjectCount, 0u);
}
} // namespace
