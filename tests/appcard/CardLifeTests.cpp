/*
 * Follows a card from its opening to its end: what it shows, who may close it, how two cards for
 * one file settle which stays, and what is left behind. Most tests open a card on the UI thread,
 * act as its user or owner from the test thread, and then compare the recorded notices, the stored
 * answer and the window registration. Some instead build the document in the test itself, to take
 * away its page, its dialog or its window handle. The last test runs the host on faulty requests.
 */
#include "CardFixture.h"

#include "CrvHTMLLoader.h"
#include "appcard/CardDocuments.h"
#include "appcard/performance/ZoomPopup.h"
#include "module/ResourceModules.h"
#include "module/TextUtilities.h"
#include "module/WindowRegistration.h"
#include "ObjectCreators.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EmptyHandedFactory.h"
#include "tests/support/HandlelessHost.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MovedInstallation.h"
#include "tocsin/AlertInterfaces.h"
#include "tocsin/AlertOptions.h"
#include "tocsin/AppCardDocument.h"

#include <cf/Settings.h>
#include <crv/HtmlDialog.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
CWindowRegistration RegistrationOf(const CProperties& data)
{
    // The key is made from the hash that Sha256Of gives for the file path in the data, so two
    // cards with the same path meet at one entry. That is how a card finds another one, even in
    // another process.
    return {L"Appcard\\" + ToHexString(Sha256Of(*data.Get(CARDPROP_FILEPATH))), L"handle0"};
}

// Points the installation at a copy of the stage. The framework stays where it is, and its unsigned libraries, such as
// cfSet.dll, lie outside the installation then: the framework's verifier no longer trusts them.
CStringW CardCommand(const CProperties& data, const wchar_t* options = L"")
{
    // Dumping through the JSON library escapes the backslashes of the path. Every call writes the
    // same card.json, so two commands can exist together only if they are about the same file.
    const nlohmann::json request = {{"kind", "fileDetails"}, {"path", ToUtf8(*data.Get(CARDPROP_FILEPATH))}};
    return Formatted(L"card %s \"%s\"", options, WriteTestFile(TempPath(L"card.json"), request.dump()));
}
} // namespace

using CardLife = CardTest;

TEST_F(CardLife, ACardShowsItsFileAndTellsItsOwnerHowItEnded)
{
    const CProperties data = FileCard();
    const CStringW path = *data.Get(CARDPROP_FILEPATH);
    // Data that name no kind must still bring up the card with the file's details.
    data.Remove(CARDPROP_CARDKIND);
    data.Set(CARDPROP_NOTIFYWINDOW, m_ownerWindow.Handle());
    // Markup that the caller puts into the data must not reach the page, and the search for
    // "forged" below proves that it does not.
    data.Set(CARDPROP_FILEORIGINHTML, L"<li>forged</li>");
    const TestCard card = Open(data);
    ASSERT_TRUE(card.WaitUntilSettled());

    EXPECT_THAT(card.Text(), HasSubstr("viewer.exe"));
    EXPECT_THAT(card.Text(), HasSubstr("Lantern Works"));
    EXPECT_TRUE(card.WaitUntilTrue("document.querySelector('.chain').textContent.includes('unpack.tmp')"));
    EXPECT_THAT(card.Evaluate("document.body.textContent").get<std::string>(), Not(HasSubstr("forged")));
    EXPECT_EQ(card.Title(), card.Text("#app_card_header"));
    EXPECT_EQ(card.Variable("sha"), ToUtf8(ToHexString(Sha256Of(path))));
    EXPECT_EQ(card.Variable("md5").value_or("").size(), 32u);
    EXPECT_EQ(card.Variable("fileDoesNotExist"), "No");
    EXPECT_EQ(card.Variable("admin"), "1");
    // An open card has taken the sink out of its data. A test that wants to reach the owner goes
    // through card.owner.
    EXPECT_FALSE(data.Has(CARDPROP_OWNERSINK));
    EXPECT_EQ(m_ownerWindow.WaitFor(RWM_APPCARD_OWNERNOTIFY).wParam, reinterpret_cast<WPARAM>(card.Handle()));
    card.SaveScreenshot(L"card-file-details");

    card.Press(VK_ESCAPE);
    EXPECT_EQ(card.Answer(), CardElement::Cancel);
    EXPECT_THAT(card.owner->Notices(), ElementsAre(CARDNOTIFY_ATTACHED, CARDNOTIFY_CLOSED));
    EXPECT_EQ(card.owner->data.Get(CARDPROP_PUBLISHER), L"Lantern Works");
    // The card empties its live data when it has closed, which is why the answer and the publisher
    // are read from the owner's copy.
    EXPECT_TRUE(WaitUntil([&] { return data->GetCount() == 0; }));
    EXPECT_EQ(ErrorReports(), "");
}

TEST_F(CardLife, TheDialogObjectRefusesWhatItCannotShow)
{
    const auto dialog = StagedLibrary().Create<IAppCardDialog>(OBJID_AppCardDialog);
    const CProperties request = CProperties::Create();
    HWND window = nullptr;
    // A missing request and a request without card data are refused alike, with E_POINTER.
    EXPECT_EQ(dialog->ShowAppCard(0, nullptr, &window), E_POINTER);
    EXPECT_EQ(dialog->ShowAppCard(0, request.Collection(), &window), E_POINTER);

    const CProperties data = FileCard(CardKind{6});
    request.Set(CARDREQ_CARDDATA, data.Collection());
    // For kind 6 there is no card to show, yet the call succeeds.
    EXPECT_EQ(dialog->ShowAppCard(0, request.Collection(), &window), S_OK);

    data.Set(CARDPROP_CARDKIND, CardKind::Unknown);
    data.Set(ALERTOPT_PRIORITY, 2);
    // The setting is 3 and the card's priority 2, so the card is refused and no window is given.
    // With priority 3 the same data pass below, so a priority equal to the setting is enough.
    WriteSetting(L"Features\\NotificationConfig\\Values", L"17", 3);
    EXPECT_EQ(Show(data, window), E_ACCESSDENIED);
    EXPECT_EQ(window, nullptr);

    data.Set(ALERTOPT_PRIORITY, 3);
    AddOwner(data);
    const CProperties noCard = CProperties::Create();
    noCard.Set(CARDREQ_CARDDATA, FileCard(CardKind{6}).Collection());
    HWND untouched = nullptr;
    m_ui.Run([&] {
        EXPECT_EQ(dialog->ShowAppCard(0, request.Collection(), &window), S_OK);
        // An object that already has its card refuses a second one with E_INVALIDARG. The request
        // of kind 6 still gets S_OK from it and leaves the window null.
        EXPECT_EQ(dialog->ShowAppCard(0, request.Collection(), &window), E_INVALIDARG);
        EXPECT_EQ(dialog->ShowAppCard(0, noCard.Collection(), &untouched), S_OK);
    });
    EXPECT_EQ(untouched, nullptr);
    EXPECT_TRUE(CPageWindow::WaitFor(window));
}

TEST_F(CardLife, AnEngineThatGivesNoDialogFailsTheCard)
{
    Ref<IAppCardDialog> dialog;
    // Calls the creator directly and not through the staged library, so the object is made by code
    // in the test's own process.
    ASSERT_OK(CreateAppCardDialogObject(IAppCardDialog::ID, dialog.PutVoid(), nullptr));
    const CProperties request = CProperties::Create();
    request.Set(CARDREQ_CARDDATA, FileCard().Collection());

    const auto noDialog = HandBackNothingFor(OBJID_HtmlDialog);
    // Starts as a real handle, so that a write to it on the way to the failure would be noticed. A
    // failed call must leave the caller's variable alone.
    HWND window = GetDesktopWindow();
    EXPECT_EQ(dialog->ShowAppCard(0, request.Collection(), &window), E_NOINTERFACE);
    EXPECT_EQ(window, GetDesktopWindow());
}

// An engine may hand the page over after the card's start-up message; here it takes it back before. Whoever asked for
// commands on open still hears that they were sent.
TEST_F(CardLife, ACardWithoutItsPageIsShownUnderTheNameOfAnyCardAndAnswersItsCommands)
{
    LoadResourceModules();
    for (const CardKind kind : {CardKind::Unknown, CardKind::FileDetails})
    {
        const CProperties data = FileCard(kind);
        data.Set(CARDPROP_NOTIFYWINDOW, m_ownerWindow.Handle());
        data.Set(CARDPROP_RUNCOMMANDSONOPEN, true);
        data.Set(CARDPROP_COMMANDS, L"snapshot 9");
        Ref<IHtmlPageDocument> document;
        Ref<IHtmlDialog> dialog;
        HWND window = nullptr;
        // Everything happens in one job on the UI thread. The start-up message waits in that
        // thread's queue until the job ends, and by then the page has been detached.
        m_ui.Run([&] {
            ASSERT_OK(CreateCardDocument(data, document));
            ASSERT_OK(document.As<IAppCardDocument>()->SetAlertData(data.Collection()));
            ASSERT_OK(CreateHtmlDialog(dialog));
            ASSERT_OK(dialog->Create(GetDesktopWindow(), document.Get(), &window));
            ASSERT_OK(document->Detach());
        });

        const CPageWindow card = CPageWindow::WaitFor(window);
        EXPECT_EQ(card.Title(), "File information");
        EXPECT_TRUE(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        // The zero says that the commands were sent. No page is left to answer with the snapshot's
        // number, so this is the one notice to wait for.
        EXPECT_EQ(m_ownerWindow.WaitFor(RWM_RUNPAGECOMMANDS, reinterpret_cast<WPARAM>(window)).lParam, 0);
        if (kind == CardKind::Unknown)
            card.SaveScreenshot(L"card-without-its-page");
        m_ui.Run([&] { dialog->Dismiss(IDCANCEL); });
    }
}

// The engine hands a window's messages to the map of id 0; another id is some other map's, and its messages are not
// ours.
TEST_F(CardLife, ACardAndItsZoomPopupTakeTheMessagesOfTheirOwnMapAlone)
{
    const CDocumentOnFaultyPage card(FileCard(), {});
    const CDocumentOnFaultyPage zoom(CreateZoomDocument(L"busy.exe", MakeObject<CPerformance>()), {});
    for (const CDocumentOnFaultyPage* document : {&card, &zoom})
    {
        EXPECT_TRUE(document->Takes(RWM_PERFREFRESH, 0));
        EXPECT_FALSE(document->Takes(RWM_PERFREFRESH, 1));
    }
}

TEST_F(CardLife, ALockedCardEndsOnlyByItsOwnChoice)
{
    const CProperties data = FileCard();
    data.Set(CARDPROP_CLOSEMODE, CloseMode::Locked);
    const TestCard card = Open(data);
    EXPECT_TRUE(card.Attribute("html", "close-restricted"));
    card.Press(VK_ESCAPE);
    // Escape and WM_CLOSE are two separate ways to ask for the end, and a locked card must refuse
    // both.
    card.Post(WM_CLOSE);

    // A refused close has stopped nothing.
    ASSERT_TRUE(card.WaitUntilSettled());
    // The rating shows that the card still handles its messages after the refusals: the posted
    // value appears on the page as 2.
    card.Post(WMU_WEBVETRATING, SITE_CAUTION);
    EXPECT_TRUE(card.WaitForVariable("webVetRating", "2"));

    // The page's own request is the way out that the lock leaves open, and it is recorded as
    // Cancel.
    card.Evaluate("void host.call('closewindow')");
    EXPECT_EQ(card.Answer(), CardElement::Cancel);
}

TEST_F(CardLife, AConfirmingCardAsksBeforeItCloses)
{
    const CProperties data = FileCard();
    data.Set(CARDPROP_CLOSEMODE, CloseMode::Confirm);
    const TestCard card = Open(data);

    card.Press(VK_ESCAPE);
    card.Confirm(false);
    ASSERT_TRUE(card.WaitUntilSettled());
    // A question answered with no must not leave an action in the data, or the card would seem to
    // have been decided while still open.
    EXPECT_FALSE(data.Has(CARDPROP_USERACTION));

    card.Post(WM_CLOSE);
    card.Confirm(true);
    EXPECT_EQ(card.Answer(), CardElement::Cancel);
}

TEST_F(CardLife, AFileHasOneCardAcrossProcesses)
{
    const CProperties data = FileCard();
    const CWindowRegistration registration = RegistrationOf(data);
    const CStringW modeless = CardCommand(data);
    const CStringW modal = CardCommand(data, L"--modal");
    // The temporary window is destroyed at the end of this statement, so the entry names a dead
    // window by the time the first card opens.
    ASSERT_OK(registration.Register(CListenerWindow().Handle()));

    const TestCard first = Open(data);
    EXPECT_EQ(registration.Find(), first.Handle()) << "a dead window's registration is overwritten";

    // Minimised so that the effect of the second card can be seen: it gives way to the first and
    // brings that one back to its normal size.
    ShowWindowAsync(first.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(first.Handle()); }));
    // The modeless card of the second process attaches, closes at once and reports Replaced, which
    // has the number 26. The first card keeps the registration.
    const HostRun second = RunHost(modeless);
    EXPECT_EQ(second.output, R"({"notice":"attached"})"
                             "\n"
                             R"({"notice":"closed"})"
                             "\n"
                             R"({"action":"replaced","code":26})"
                             "\n");
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(first.Handle()); }));
    EXPECT_EQ(registration.Find(), first.Handle());

    // With --modal it is the other way round: the new card stays, and the one already open closes
    // as Replaced and hands over the registration.
    const CChildProcess third(StagePath(L"tocsin.exe"), modal);
    EXPECT_EQ(first.Answer(), CardElement::Replaced);
    const CPageWindow replacement = CPageWindow::WaitFor("#appcard");
    EXPECT_EQ(registration.Find(), replacement.Handle());

    replacement.Press(VK_ESCAPE);
    EXPECT_EQ(third.Wait(), 0u);
    EXPECT_THAT(third.Output(), HasSubstr(R"({"action":"close","code":13})"));
    // The card that holds the registration removes it on closing, so the next card for this file
    // starts without a rival.
    EXPECT_EQ(registration.Read(), std::nullopt);
}

TEST_F(CardLife, ACardLeavesARegistrationThatItCannotReadAsItIs)
{
    const CProperties data = FileCard();
    const CStringW path =
        Formatted(L"%s\\Appcard\\%s", cf::VOLATILE_DATA, ToHexString(Sha256Of(*data.Get(CARDPROP_FILEPATH))));
    // Reads the value as plain text. A key that cannot be opened gives no value, so the
    // comparisons also fail if the card has removed the entry.
    const auto stored = [&] {
        Ref<cf::ISettingsManager> store;
        Ref<cf::ISettingsKey> key;
        EXPECT_OK(cf::CreateObject(cf::OBJID_SettingsManager, store));
        return SUCCEEDED(store->OpenKey(path, &key)) ? cf::ReadString(*key, L"handle0") : std::nullopt;
    };
    WriteTextSetting(path, L"handle0", L"another program's");

    const TestCard card = Open(data);
    ASSERT_TRUE(card.WaitUntilSettled());
    EXPECT_EQ(stored(), L"another program's");
    card.Press(VK_ESCAPE);
    EXPECT_EQ(card.Answer(), CardElement::Cancel);
    // Compared again after the close, because that is when a card removes an entry of its own.
    EXPECT_EQ(stored(), L"another program's");
}

TEST_F(CardLife, ACardRegistersOnlyThroughATrustedSettingsLibrary)
{
    // For as long as this object lives the settings library lies outside the installation and is
    // not trusted. The card must then do without a registration, but still open, settle and close
    // as usual.
    const CMovedInstallation installation(TempPath(L"installation"));
    const CProperties data = FileCard();
    const TestCard card = Open(data);
    ASSERT_TRUE(card.WaitUntilSettled());
    EXPECT_EQ(RegistrationOf(data).Read(), std::nullopt);

    card.Post(WM_CLOSE);
    EXPECT_EQ(card.Answer(), CardElement::Cancel);
}

TEST_F(CardLife, ACardThatGivesWayClosesWhateverItsCloseMode)
{
    // Stays open through both passes, so each later card finds it registered and has to give way.
    const TestCard first = Open(FileCard());
    for (const CloseMode mode : {CloseMode::Locked, CloseMode::Confirm})
    {
        const CProperties data = CProperties::Create();
        data.Set(CARDPROP_FILEPATH, *first.data.Get(CARDPROP_FILEPATH));
        data.Set(CARDPROP_CLOSEMODE, mode);
        const auto owner = AddOwner(data);
        HWND window = nullptr;
        // Show is used because Open would go on to wait for the window, and this card closes by
        // itself.
        ASSERT_OK(Show(data, window));
        ASSERT_TRUE(owner->WaitFor(CARDNOTIFY_CLOSED));
        EXPECT_EQ(owner->data.Get(CARDPROP_USERACTION), CardElement::Replaced);
    }
}

TEST_F(CardLife, ClosingDuringBackgroundWorkLeavesNothingBehind)
{
    // So large that the jobs and the details request are still reading it.
    const CStringW path = WriteTestFile(TempPath(L"large.exe"), std::string(8 << 20, 'x'));
    // The three endings reach the window differently. A sent close and DestroyWindow act at once,
    // ahead of a start-up message that is still queued, while a posted close waits behind it.
    // DestroyWindow also skips WM_CLOSE, so the card cannot count on seeing that message.
    const std::function<void(HWND)> endings[] = {
        [](HWND window) { SendMessageW(window, WM_CLOSE, 0, 0); },
        [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); },
        [](HWND window) { DestroyWindow(window); },
    };

    for (const bool afterFill : {false, true})
    {
        for (const auto& end : endings)
        {
            const CProperties data = CProperties::Create();
            data.Set(CARDPROP_FILEPATH, path);
            data.Set(CARDPROP_LOCATION, L"https://example.com/large.exe");
            const CWindowRegistration registration = RegistrationOf(data);
            const auto owner = AddOwner(data);
            const CProperties request = CProperties::Create();
            request.Set(CARDREQ_CARDDATA, data.Collection());

            m_ui.Run([&] {
                HWND window = nullptr;
                const auto dialog = StagedLibrary().Create<IAppCardDialog>(OBJID_AppCardDialog);
                ASSERT_OK(dialog->ShowAppCard(0, request.Collection(), &window));
                // Takes the start-up message out of the queue and handles it here, so that the
                // card has begun to fill before it is ended. Without this step a sent close or
                // DestroyWindow meets a card that has not started.
                if (MSG init; afterFill && PeekMessageW(&init, window, RWM_APPCARD_INIT, RWM_APPCARD_INIT, PM_REMOVE))
                    DispatchMessageW(&init);
                end(window);
            });
            ASSERT_TRUE(owner->WaitFor(CARDNOTIFY_CLOSED));
            EXPECT_EQ(owner->data.Get(CARDPROP_USERACTION), CardElement::Cancel);
            EXPECT_EQ(registration.Read(), std::nullopt);
            ASSERT_TRUE(WaitUntil([] { return StagedLibrary().GetObjectCount() == 0; }));
            // Checked only after the library's object count has reached zero, since until then a
            // job could still be running and write into the data.
            EXPECT_EQ(data->GetCount(), 0u) << "no job writes into the data of a closed card";
        }
    }
}

TEST_F(CardLife, ACardDoesNotWaitForAStalledOnlineCheck)
{
    // The server takes the request but never completes its reply, so the online check stays
    // unfinished for as long as the test needs.
    CLoopbackServer server(HttpReply::StallAfter(""));
    SetReachabilityUrl(server.Url());
    const TestCard card = Open(FileCard());
    ASSERT_TRUE(card.WaitUntilSettled());
    card.ClickPlanted(CardElement::CheckNow);
    // The card may be closed only once the request has arrived. Otherwise the check might not have
    // begun, and the test would prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return !server.Requests().empty(); }));

    card.Press(VK_ESCAPE);
    EXPECT_EQ(card.Answer(), CardElement::Cancel);
    // Lets the UI thread finish what the close left to do, so that the count below is not held up
    // by the card's own ending.
    m_ui.Run([] {});
    EXPECT_GT(StagedLibrary().GetObjectCount(), 0u) << "the check still runs, and keeps the library loaded";

    // It fails now, and must not show its box: the object count would stay up.
    server.Stop();
}

TEST_F(CardLife, ACardThatIsReplacedWhileItAsksKeepsThatAnswer)
{
    const CProperties data = FileCard();
    // With this text in the data, a click on Delete brings up the page's question first and does
    // not end the card.
    data.Set(CARDPROP_CONFIRMTEXT1, L"Really?");
    const TestCard card = Open(data);
    card.ClickPlanted(CardElement::Delete);
    ASSERT_TRUE(card.WaitUntilShown("#confirm_yes"));

    // The card is replaced while the question is open, so neither yes nor no is ever given. The
    // answer must be Replaced and not the Delete that was asked about.
    card.Post(WMU_APPCARD_REPLACE);
    EXPECT_EQ(card.Answer(), CardElement::Replaced);
}

TEST_F(CardLife, TheOwnerRunsCommandsAndHearsThePage)
{
    const CProperties data = FileCard(CardKind::Unknown);
    data.Set(CARDPROP_NOTIFYWINDOW, m_ownerWindow.Handle());
    // Keeps the data from being emptied at the close. The last line needs this, because a detached
    // owner gets no final copy and only the live data can hold the answer.
    data.Set(CARDPROP_KEEPDATA, true);
    const TestCard card = Open(data);

    card.Evaluate("host.call('handleCallback', 42)");
    EXPECT_EQ(m_ownerWindow.WaitFor(RWM_HANDLECALLBACK).wParam, 42u);
    EXPECT_EQ(card.owner->data.Get(CARDPROP_CALLBACKVALUE), 42u);

    // Puts a function into the page that stores its argument, so the test can read what the card
    // passes to it. The void keeps the function itself from being the result.
    card.Evaluate("void (window.updateIDX = (update) => window.update = update)");
    // The first parameter arrives as the mask and the second as the index: 5 and 7 become mask 5
    // and idx 7.
    card.Post(RWM_APPCARD_FORWARD, 5, 7);
    EXPECT_EQ(card.Evaluate("window.update"), R"({"idx": 7, "mask": 5})"_json);

    EXPECT_TRUE(card.owner->Card().As<IAlertCommands>()->SetCommands(L"snapshot 9"));
    card.Post(RWM_RUNPAGECOMMANDS);
    // Two notices come in this order: 0 when the commands have been sent to the page, then 9, the
    // number given in "snapshot 9", when the page has run them.
    EXPECT_EQ(m_ownerWindow.WaitFor(RWM_RUNPAGECOMMANDS).lParam, 0);
    EXPECT_EQ(m_ownerWindow.WaitFor(RWM_RUNPAGECOMMANDS).lParam, 9);

    card.owner->Detach();
    card.Press(VK_ESCAPE);
    // Answer would not do here, because it waits for the closing notice and a detached owner never
    // gets one. The list below therefore ends with the callback.
    ASSERT_TRUE(card.WaitUntilClosed());
    m_ui.Run([] {});
    EXPECT_THAT(card.owner->Notices(), ElementsAre(CARDNOTIFY_ATTACHED, CARDNOTIFY_CALLBACK));
    EXPECT_EQ(data.Get(CARDPROP_USERACTION), CardElement::Cancel);
}

TEST_F(CardLife, ACommandScriptThatFailsStopsNeitherTheNextNorTheAnswer)
{
    const CProperties data = FileCard(CardKind::Unknown);
    data.Set(CARDPROP_NOTIFYWINDOW, m_ownerWindow.Handle());
    data.Set(CARDPROP_COMMANDS, L"snapshot 9");
    // The script that hands over the commands fails, but the card must still call runCommands and
    // then tell the notify window. The handle in that notice is not zero, whereas a wait that
    // timed out would give zero.
    const CDocumentOnFaultyPage card(data, {.refusesScript = "submitCommands"});

    card.Send(RWM_RUNPAGECOMMANDS);
    EXPECT_THAT(card.SetUp(), testing::Contains("page script runCommands"));
    EXPECT_NE(m_ownerWindow.WaitFor(RWM_RUNPAGECOMMANDS).wParam, 0u);
}

TEST_F(CardLife, OnlyAnImmersiveCardKeepsAToastToRemindOfIt)
{
    const TestCard card = Open(FileCard(CardKind::Unknown));
    const uint32_t objects = StagedLibrary().GetObjectCount();
    // The answer is -1 until the test sets the property. After that false and true both give 0,
    // and only the object count tells them apart: it grows when a toast is kept. SendMessage
    // returns after the card has handled the message, so the count can be read at once.
    EXPECT_EQ(SendMessageW(card.Handle(), RWM_APPCARD_TOAST, 0, 0), -1);
    card.data.Set(CARDPROP_IMMERSIVE, false);
    EXPECT_EQ(SendMessageW(card.Handle(), RWM_APPCARD_TOAST, 0, 0), 0);
    EXPECT_EQ(StagedLibrary().GetObjectCount(), objects);

    card.data.Set(CARDPROP_IMMERSIVE, true);
    EXPECT_EQ(SendMessageW(card.Handle(), RWM_APPCARD_TOAST, 0, 0), 0);
    EXPECT_GT(StagedLibrary().GetObjectCount(), objects);
}

TEST_F(CardLife, TheAlertObjectShowsOneCardAtATime)
{
    const auto alert = StagedLibrary().Create<IAppCardAlert>(OBJID_AppCardAlert);
    CProperties data;
    ASSERT_OK(alert->GetData(data.Put()));
    // Starts as a real handle to show that a failed GetWindow sets it to null, unlike a
    // ShowAppCard that fails for want of a dialog.
    HWND window = GetDesktopWindow();
    EXPECT_EQ(alert->GetWindow(&window), E_FAIL);
    EXPECT_EQ(window, nullptr);

    data.Set(CARDPROP_CARDKIND, CardKind{5});
    EXPECT_EQ(alert->Show(nullptr), E_FAIL);

    data.Set(CARDPROP_CARDKIND, CardKind::Unknown);
    // The second pass uses the same alert object, so an alert must be able to show another card
    // once the first has closed.
    for (const CardElement choice : {CardElement::Allow, CardElement::Block})
    {
        m_ui.Post([&] { EXPECT_EQ(alert->Show(nullptr), S_OK); });
        const TestCard card = {CPageWindow::WaitFor("#appcard")};
        // Asked from the test thread while the posted Show is still running: a second call neither
        // waits nor opens a card, but returns S_FALSE.
        EXPECT_EQ(alert->Show(nullptr), S_FALSE);
        card.ClickPlanted(choice);
        // Waits for the modal Show to return, so the action is in the alert's data and the next
        // pass may show again.
        ASSERT_TRUE(m_ui.Wait());
        EXPECT_EQ(data.Get(CARDPROP_USERACTION), choice);
    }
}

TEST_F(CardLife, AClosedGateExplainsItselfInPlaceOfTheCard)
{
    const auto alert = StagedLibrary().Create<IAppCardAlert>(OBJID_AppCardAlert);
    // The settings are not put back between the steps, so the order matters: each row must produce
    // its own text although the values of the rows before it still stand.
    const std::tuple<const wchar_t*, const wchar_t*, DWORD, const char*> steps[] = {
        {L"Features\\AppCardGate\\Settings", L"0", 0, "switched off"},
        {L"Features\\AppCardGate\\Settings", L"89", 1, "is active"},
        {L"Features\\AppCardGate", L"Installed", 0, "File information is not available"},
    };
    for (const auto& [key, name, value, text] : steps)
    {
        WriteSetting(key, name, value);
        m_ui.Post([&] { EXPECT_EQ(alert->Show(nullptr), S_OK); });
        EXPECT_THAT(DismissBox(), HasSubstr(text));
        ASSERT_TRUE(m_ui.Wait());
    }
}

// A host that has no window handle is not an error to the document: the hook succeeds and simply
// starts nothing.
TEST(CardDocument, LeavesAWindowWithoutAHandleAlone)
{
    Ref<IHtmlPageDocument> document;
    ASSERT_OK(CreateCardDocument(CProperties::Create(), document));
    const auto hooks = document.As<IHtmlWindowHooks>();
    const auto host = MakeObject<CHandlelessHost>();
    ASSERT_OK(hooks->AttachHostWindow(host.Get()));

    EXPECT_EQ(hooks->OnWindowCreated(host.Get()), S_OK);
    EXPECT_EQ(host->requests, 0) << "nothing is posted to start the card";
}

TEST(CardCommand, AMistakeInTheRequestIsNamed)
{
    // Each request has one mistake, and the complaint must name the field. Three digits cannot
    // form pairs, buttons[1] counts from zero and so means the second entry, and 30 February is
    // well formed but no real day.
    const std::pair<const char*, const char*> requests[] = {
        {R"({"pth": "a.exe"})", "pth is not known"},
        {R"({"sha256": "abc"})", "sha256 must be pairs"},
        {R"({"buttons": ["allow", "replaced"]})", "buttons[1] must name a button"},
        {R"({"eventTime": "2025-02-30T00:00:00Z"})", "eventTime must be a time"},
    };
    for (const auto& [request, complaint] : requests)
    {
        const HostRun run = RunHost(Formatted(L"card \"%s\"", WriteTestFile(TempPath(L"card.json"), request)));
        EXPECT_NE(run.exitCode, 0u);
        EXPECT_THAT(run.errors, HasSubstr(complaint));
    }
}
