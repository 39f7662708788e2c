#include "QueueFixture.h"

#include "ObjectCreators.h"
#include "tests/support/EmptyHandedFactory.h"

using testing::ElementsAre;

namespace
{
std::optional<DWORD> OutcomeOf(const Ref<INotifyBridge>& bridge)
{
    CProperties data;
    EXPECT_OK(bridge.As<INotifyBridgeData>()->GetData(data.Put()));
    return data.Get(NOTIFYDATA_OUTCOME);
}

// Serves the session's channel in place of the queue. It takes each alert at once, sends its events when told, and
// keeps each update waiting until it is let go.
class CStalledQueue
{
public:
    CStalledQueue()
    {
        Ref<cf::IIpcManager> manager;
        Ref<cf::IIpcClassRegistry> classes;
        EXPECT_OK(cf::CreateObject(cf::IIpcManager::ID, manager));
        EXPECT_OK(manager->GetClassRegistry(&classes));
        if (!classes->IsRegistered(OBJID_NotifyAlert))
            EXPECT_OK(classes->RegisterClass(OBJID_NotifyAlert, CreateNotifyAlert));

        EXPECT_OK(
            manager->CreateServer(Formatted(L"ToasterNotify\\SessionID_%lu", GetCurrentSessionId()), &m_spChannel));
        for (const GUID& message : {QueueMsgAdd, QueueMsgUpdate})
            EXPECT_OK(m_spChannel->RegisterHandler(message, m_spHandler.Get()));
        EXPECT_OK(m_spChannel->Start());
    }

    ~CStalledQueue()
    {
        LetUpdatesGo();
        m_spChannel->Close();
    }

    GUID WaitForAlert() const { return m_spHandler->alerts.WaitFor(1).front(); }
    bool WaitForUpdate() const { return m_spHandler->updating.Wait(PATIENCE_MS); }
    void LetUpdatesGo() const { m_spHandler->letGo.Set(); }

    void Send(NotifyEvent type, const GUID& id) const
    {
        const CProperties event = CProperties::Create();
        event.Set(QUEUEKEY_EVENTTYPE, type);
        event.Set(QUEUEKEY_EVENTALERTID, id);
        EXPECT_OK(m_spChannel->SendEvent(QueueEventChannel, m_spHandler->producer, event.Collection(), 0));
    }

private:
    struct CHandler final : CCountedObject<cf::IIpcMessageHandler>
    {
        HRESULT OnMessage(const GUID& message, const wchar_t* source, cf::IObject* body) override
        {
            if (message == QueueMsgUpdate)
                return updating.Set(), letGo.Wait(), S_OK;

            producer = source;
            alerts.Add(CProperties(Ref(body).As<cf::IKeyValueCollection>()).GetOrDefault(QUEUEKEY_ALERTID));
            return S_OK;
        }

        CStringW producer;
        CSharedLog<GUID> alerts;
        cf::CEvent updating;
        cf::CEvent letGo;
    };

    const Ref<CHandler> m_spHandler = MakeObject<CHandler>();
    Ref<cf::IIpcServerChannel> m_spChannel;
};

TEST_F(Queue, BridgeChecksAndKeepsWhatItIsGiven)
{
    const auto bridge = NewBridge();
    EXPECT_FALSE(bridge->SetSize(249, 400));
    EXPECT_FALSE(bridge->SetSize(400, 149));
    EXPECT_TRUE(bridge->SetSize(250, 150));
    EXPECT_TRUE(bridge->SetSize(250, 150)) << "unchanged is no failure";
    EXPECT_TRUE(bridge->SetCaption(ThisModule(), 1));
    EXPECT_FALSE(bridge->SetCaption(ThisModule(), 2));
    EXPECT_FALSE(bridge->AddLink(NotifyLink::Help, L"No callback"));
    EXPECT_FALSE(bridge->SetCheckboxCallback(nullptr));

    EXPECT_EQ(bridge->SetOptionDword(NotifyOption::Priority, 3), S_OK);
    EXPECT_EQ(bridge->SetOptionDword(NotifyOption::Priority, 3), S_FALSE);
    EXPECT_TRUE(bridge->SetOptionBool(NotifyOption{605}, true));
    EXPECT_TRUE(bridge->GetOptionBool(NotifyOption::Topmost));

    Configure(NotificationSetting::NotificationFloor, 4);
    EXPECT_EQ(bridge->Display(0), NotifyStatus::Refused);
    EXPECT_EQ(bridge->DisplayDirect(), E_ABORT);
    EXPECT_EQ(bridge.As<INotifyBridgeData>()->ShowFromData(), E_ABORT);
}

TEST_F(Queue, ShowsInOrderOneAtATimeWithUpdatesAndWithoutWhatWasClosed)
{
    const auto first = Post("First");
    const auto closed = Post("Closed");
    const auto second = Post("Outdated");
    Post("Its bridge has gone");
    EXPECT_EQ(first->Display(0), NotifyStatus::Failed);

    const CPageWindow window = WaitForNotification("First");
    first->SetText(ListItem("Updated"));
    EXPECT_TRUE(window.WaitForText("#notify_text", "Updated"));
    second->SetText(ListItem("Second"));
    second->SetOptionDword(NotifyOption{601}, 7);
    EXPECT_EQ(closed->Close(), NotifyStatus::Done);
    EXPECT_EQ(first->Close(), NotifyStatus::Done);

    EXPECT_EQ(WaitForNotification("Second").Attribute("body", "state"), "7");
    second->Close();
    WaitForNotification("Its bridge has gone").Click("#notify_close_button");

    EXPECT_TRUE(WaitUntil([&] { return closed->Display(0) == NotifyStatus::Done; }));
    EXPECT_EQ(closed->GetTimeout(), FOR_EVER_MS);
    WaitForNotification("Closed");
}

TEST_F(Queue, EachResultReachesItsCallbackWhichMayCloseAndReleaseTheBridge)
{
    struct CCloser final : CCountedObject<INotifyCallback>
    {
        bool OnNotifyAction(DWORD, DWORD, INotifyBridge* bridge) override
        {
            lastReference.Reset();
            return bridge->Close() == NotifyStatus::Done;
        }

        Ref<INotifyBridge> lastReference;
    };

    const auto checkBox = MakeObject<CResultLog>();
    const auto link = MakeObject<CCloser>();
    link->lastReference = NewBridge("Choose");
    INotifyBridge& bridge = *link->lastReference;
    bridge.SetCheckboxLabel(L"Never again");
    bridge.SetCheckboxState(0);
    bridge.SetCheckboxCallback(checkBox.Get());
    bridge.AddLink(NotifyLink::Help, L"Help", link.Get());
    bridge.SetOptionBool(NotifyOption::ShowHelpLink, true);
    bridge.SetOptionDword(NotifyOption::NoWait, 1);
    ASSERT_EQ(bridge.Display(0), NotifyStatus::Done);

    const CPageWindow window = WaitForNotification("Choose");
    window.Click("#notify_checkbox");
    window.Click("#notify_help_link");
    EXPECT_TRUE(window.WaitUntilClosed());
    EXPECT_THAT(checkBox->codes.Items(), ElementsAre(NOTIFYRESULT_CHECKED));
    EXPECT_TRUE(WaitUntil([] { return g_liveObjectCount == 2; }));
}

TEST_F(Queue, HoldDropsNotificationsAndItsEndBringsOneSummary)
{
    const auto commandsRun = [] { return std::ranges::count(ReadTestFile(DataPath(L"feature-commands.jsonl")), '\n'); };
    const auto bridge = NewBridge();
    const auto holdAndRelease = [&] {
        Hold(true);
        EXPECT_EQ(bridge->Display(0), NotifyStatus::Done);
        EXPECT_EQ(bridge->Display(0), NotifyStatus::Done);
        EXPECT_EQ(OutcomeOf(bridge), NOTIFYOUTCOME_HELD);
        Hold(false);

        // A summary goes after ten seconds, which a busy machine can take to aim at one of its links.
        CPageWindow summary = WaitForNotification("held back");
        summary.Evaluate("updateTimer({timeout: 0})");
        return summary;
    };
    const auto clickAndMoveOn = [](const CPageWindow& summary, const char* selector) {
        const auto next = Post("Next");
        summary.Click(selector);
        const CPageWindow window = WaitForNotification("Next");
        next->Close();
        EXPECT_TRUE(window.WaitUntilClosed());
    };

    const CPageWindow summary = holdAndRelease();
    summary.SaveScreenshot(L"notification-summary");
    clickAndMoveOn(summary, "#notify_close_button");
    EXPECT_EQ(commandsRun(), 0);

    clickAndMoveOn(holdAndRelease(), "#notify_help_link");
    EXPECT_TRUE(WaitUntil([&] { return commandsRun() == 1; }));

    // Shutting down waits neither for the summary's window nor for its thread.
    holdAndRelease();
}

// What the queue did with a bridge's earlier post says nothing of its next one.
TEST_F(Queue, AHeldPostIsNotTheOutcomeOfTheNext)
{
    const auto bridge = NewBridge();
    bridge->SetOptionBool(NotifyOption::NoWait, true);
    Hold(true);
    EXPECT_EQ(bridge->Display(0), NotifyStatus::Done);
    EXPECT_EQ(OutcomeOf(bridge), NOTIFYOUTCOME_HELD);

    Hold(false);
    EXPECT_EQ(bridge->Display(0), NotifyStatus::Done);
    EXPECT_FALSE(OutcomeOf(bridge));
}

TEST_F(Queue, ToastsTakeThePlaceOfTheQueueExceptForWhatNeedsAWindow)
{
    const struct
    {
        const wchar_t* text;
        NotifyOption option;
        DWORD value;
        bool isToast;
    } cases[] = {
        {L"<li>Plain</li>", NotifyOption::Topmost, 1, true},
        {L"<li>Plain</li>", NotifyOption::NotificationType, 8, true},
        {L"<li>Plain</li>", NotifyOption::NotificationType, 7, false},
        {L"<li>Plain</li>", NotifyOption::Social, 2, false},
        {L"<li>Plain</li>", NotifyOption::Social, 3, true},
        {L"<li><h1>Action required</h1></li>", NotifyOption::Topmost, 1, false},
        {L"<h1>Action required</h1></li>", NotifyOption::Topmost, 1, true},
    };

    // The held queue marks whatever reaches it.
    Hold(true);
    Configure(NotificationSetting::UseToasts, 1);
    for (const auto& [text, option, value, isToast] : cases)
    {
        const auto bridge = NewBridge();
        bridge->SetText(text);
        bridge->SetOptionDword(option, value);
        EXPECT_EQ(bridge->Display(0), NotifyStatus::Done);
        EXPECT_EQ(!OutcomeOf(bridge), isToast) << ToUtf8(text) << ' ' << value;
    }
}

TEST_F(Queue, DirectDisplayLeavesTheThreadAndTheBridgeFitForMore)
{
    const auto bridge = NewBridge("Direct");
    cf::CThread producer;
    ASSERT_OK(producer.Start([&](const cf::CEvent&) {
        EXPECT_EQ(bridge->DisplayDirect(), S_OK);
        MSG quit;
        EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    }));

    const CPageWindow window = WaitForNotification("Direct");
    bridge->SetText(ListItem("Changed"));
    EXPECT_TRUE(window.WaitForText("#notify_text", "Changed"));
    EXPECT_EQ(bridge->Close(), NotifyStatus::Done);
    ASSERT_TRUE(producer.Stop(PATIENCE_MS));

    const auto log = MakeObject<CResultLog>();
    bridge->AddLink(NotifyLink::Second, L"", log.Get());
    const CWaitingDisplay display(bridge);
    // Through the queue the alert is the queue's own window, which follows what its bridge changes.
    const CPageWindow queued = WaitForNotification("Changed");
    EXPECT_EQ(queued.Title(), "CrvNotifyWnd");
    bridge->SetText(ListItem("Queued"));
    EXPECT_TRUE(queued.WaitForText("#notify_text", "Queued"));
    queued.Click("#notify_close_button");
    EXPECT_EQ(display.Wait(), NotifyStatus::Done);
    EXPECT_THAT(log->codes.Items(), ElementsAre(NOTIFYRESULT_CLOSEBUTTON));
}
// What the queue has sent reaches the producer also while the queue keeps one of the bridge's requests waiting.
TEST_F(Queue, BridgeHearsTheEndOfItsAlertWhileTheQueueKeepsAnUpdateWaiting)
{
    StopServing();
    CStalledQueue queue;
    const auto bridge = NewBridge("Stalled");

    // The events of a bridge come one at a time, so the end waits for this callback, which waits for the update.
    struct CWaitingCallback final : CCountedObject<INotifyCallback>
    {
        explicit CWaitingCallback(const CStalledQueue& queue) : queue(queue) {}
        bool OnNotifyAction(DWORD, DWORD, INotifyBridge*) override { return queue.WaitForUpdate(); }

        const CStalledQueue& queue;
    };
    bridge->SetCheckboxCallback(MakeObject<CWaitingCallback>(queue).Get());
    const CWaitingDisplay display(bridge);
    const GUID id = queue.WaitForAlert();
    queue.Send(NotifyEvent::UserResult, id);
    queue.Send(NotifyEvent::Ended, id);

    cf::CThread producer;
    ASSERT_OK(producer.Start([&](const cf::CEvent&) { bridge->SetText(ListItem("Changed")); }));
    EXPECT_EQ(display.Wait(), NotifyStatus::Done);
    EXPECT_TRUE(producer.IsRunning()) << "the update has had its answer";
    queue.LetUpdatesGo();
    EXPECT_TRUE(producer.Stop(PATIENCE_MS));
}
} // namespace

TEST(NotifyBridge, IsNotMadeWithoutAQueueClient)
{
    Ref<INotifyBridge> bridge;
    {
        const auto noFactory = HaveNoObjectFactory();
        EXPECT_EQ(CreateNotifyBridgeObject(INotifyBridge::ID, bridge.PutVoid(), nullptr), OBJERR_UNEXPECTED);
    }
    {
        const auto noClient = HandBackNothingFor(OBJID_NotificationQueueClient);
        EXPECT_EQ(CreateNotifyBridgeObject(INotifyBridge::ID, bridge.PutVoid(), nullptr), OBJERR_NOINTERFACE);
    }
    EXPECT_EQ(bridge, nullptr);
}
