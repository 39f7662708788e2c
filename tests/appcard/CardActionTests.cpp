#include "CardFixture.h"

#include "module/TextUtilities.h"
#include "module/WindowRegistration.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ShellRecorder.h"
#include "tocsin/TelemetryWorker.h"

#include <cf/Settings.h>
#include <cf/Telemetry.h>
#include <pxw/Reputation.h>

using testing::HasSubstr;

class CardActions : public CardTest
{
protected:
    // The card of no known kind shows any page that its data ask for.
    static CProperties PageCard(PageKind page)
    {
        const CProperties data = FileCard(CardKind::Unknown);
        data.Set(CARDPROP_PAGEKIND, page);
        return data;
    }

    static TestCard WaitForRelatedCard(const TestCard& parent)
    {
        return {CPageWindow::WaitFor("#appcard", {parent.Handle()})};
    }

    struct FileCards
    {
        TestCard details;
        TestCard firewall;
    };

    // The details of a file of unproven trust, and a firewall card that is registered as another card of that file.
    FileCards OpenCardsOfUnprovenFile()
    {
        nlohmann::json record = FullReputationRecord();
        record["trust"] = TRUST_UNPROVEN;
        const CProperties data = FileCard(CardKind::FileDetails, record);
        const CStringW path = *data.Get(CARDPROP_FILEPATH);
        const TestCard firewall = Open(PageCard(PageKind::Firewall));
        WriteKnownFile(L"viewer.exe", record);
        EXPECT_OK(
            CWindowRegistration(L"Appcard\\" + ToHexString(Sha256Of(path)), L"handle4").Register(firewall.Handle()));

        const TestCard details = Open(data);
        EXPECT_TRUE(details.WaitUntilSettled());
        return {details, firewall};
    }
};

TEST_F(CardActions, AChoiceIsConfirmedWithTheProducersTexts)
{
    const CProperties data = PageCard(PageKind::Signature);
    data.Set(CARDPROP_BUTTONLAYOUT, CardButtons::Delete);
    data.Set(CARDPROP_CLOSEMODE, CloseMode::Locked);
    data.Set(CARDPROP_CONFIRMTEXT1, L"Delete <it>?");
    data.Set(CARDPROP_CONFIRMTEXT4, L"Away with it");
    const TestCard card = Open(data);

    card.Click(CardElement::Delete);
    EXPECT_TRUE(card.WaitForText("dialog.confirm", "Delete <it>?"));
    EXPECT_EQ(card.Text("#confirm_yes"), "Away with it");
    card.Confirm(false);

    card.Click(CardElement::Delete);
    EXPECT_FALSE(data.Has(CARDPROP_USERACTION));
    card.Confirm(true);
    EXPECT_EQ(card.Answer(), CardElement::Delete);
}

TEST_F(CardActions, OnlyChoicesAnswerTheCard)
{
    const TestCard other = Open(PageCard(PageKind::Signature));
    for (const char* id : {"element_7", "element_26", "element_44", "element_49", "Restoreable"})
        other.ClickPlanted(id);
    other.ClickPlanted("restoreable");
    EXPECT_EQ(other.Answer(), CardElement::Restore);

    const TestCard download = Open(PageCard(PageKind::Download));
    download.ClickPlanted("ELEMENT_44");
    EXPECT_EQ(download.Answer(), CardElement::Block);
}

TEST_F(CardActions, CheckBoxesReachTheCardData)
{
    const CProperties data = PageCard(PageKind::Download);
    data.Set(CARDPROP_BUTTONLAYOUT, CardButtons::Allow | CardButtons::Block);
    data.Set(CARDPROP_SHOWDONTASK, true);
    data.Set(CARDPROP_OPTIONCHECKED, true);
    const TestCard card = Open(data);
    card.Click(CardElement::Option);
    EXPECT_TRUE(WaitUntil([&] { return data.Get(CARDPROP_OPTIONCHECKED) == false; }));

    card.ClickPlanted("fwPublicNetworkOption", "<input type=checkbox>");
    EXPECT_TRUE(WaitUntil([&] { return data.Get(CARDPROP_FWPUBLICNETWORK) == FirewallOption::Checked; }));
    card.ClickPlanted("fwDontAskAgain", "<input type=checkbox checked>");
    EXPECT_TRUE(WaitUntil([&] { return data.Get(CARDPROP_FWDONTASKAGAIN) == FirewallOption::Unchecked; }));

    card.Evaluate("void (window.setupCountdownEx = (seconds) => window.countdown = seconds)");
    card.ClickPlanted("fwTimeStop");
    EXPECT_TRUE(card.WaitUntilTrue("window.countdown === 0"));
}

TEST_F(CardActions, HelpAndAddressesOpenThroughTheHelpService)
{
    const CShellRecorder shell;
    WriteTestFile(DataPath(L"url-ratings.json"),
                  R"({"files.example": {"rating": 3, "report": "https://ratings.example/files"}})");
    const CProperties data = FileCard(CardKind::FileDetails, nlohmann::json::object());
    data.Set(CARDPROP_LOCATION, L"https://files.example/viewer.exe");
    data.Set(CARDPROP_RESPONSE, L"https://threats.example/a%2Db");
    const TestCard card = Open(data);
    EXPECT_TRUE(card.WaitForVariable("webVetRating", "3"));
    EXPECT_EQ(data.Get(CARDPROP_WEBVETRATING), SITE_UNSAFE);

    card.Click(CardElement::Help);
    EXPECT_TRUE(shell.WaitFor("help-topic.html"));
    EXPECT_THAT(ReadTestFile(DataPath(L"help-topic.html")), HasSubstr("#file-details"));

    const std::pair<CardElement, const char*> links[] = {
        {CardElement::ThreatInfo, "threats.example/a-b"},
        {CardElement::ThreatName, "threats.example/a%2Db"},
        {CardElement::SiteReport, "ratings.example/files"},
    };
    for (const auto& [element, address] : links)
    {
        card.ClickPlanted(element);
        EXPECT_TRUE(shell.WaitFor(address)) << shell.Opened();
    }

    data.Set(CARDPROP_RESPONSE, L"C:\\Windows\\notepad.exe");
    card.ClickPlanted(CardElement::ThreatName);
    EXPECT_THAT(DismissBox(), HasSubstr("browser"));
}

TEST_F(CardActions, LocatingTheFileNeverRunsAnExplorerBesideIt)
{
    ASSERT_TRUE(CopyFileW(ProgramPath(L"record_opened.exe"), TempPath(L"Explorer.exe"), FALSE));
    const TestCard card = Open(FileCard());
    ASSERT_TRUE(card.WaitUntilSettled());

    // Wine's shell cannot select a file, so the card falls back to starting Explorer. The decoy opens no window.
    card.Click(CardElement::LocateFile);
    HWND explorer = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(explorer = FindWindowW(L"ExplorerWClass", nullptr)); }));
    PostMessageW(explorer, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(explorer); }));
}

TEST_F(CardActions, TheUsersTrustReachesTheServiceAndTheFilesOtherCards)
{
    const auto [card, firewall] = OpenCardsOfUnprovenFile();
    const CProperties data = card.data;
    WriteSetting(L"Consent", L"Restricted", 1);
    card.Click(CardElement::UserTrust);
    EXPECT_THAT(DismissBox(), HasSubstr("administrator"));
    EXPECT_EQ(data.Get(CARDPROP_USERTRUSTRATING), USERTRUST_NONE);

    WriteSetting(L"Consent", L"Restricted", 0);
    card.Click(CardElement::UserTrust);
    EXPECT_TRUE(card.WaitForVariable("userTrustRating", "3"));
    EXPECT_TRUE(firewall.WaitForVariable("userTrustRating", "3"));
    EXPECT_EQ(data.Get(CARDPROP_USERTRUSTRATING), USERTRUST_TRUSTED);

    card.Click(CardElement::UserTrust);
    EXPECT_TRUE(firewall.WaitForVariable("userTrustRating", "0"));
}

TEST_F(CardActions, TrustGivenOnAPageWithoutItsMeterReachesOnlyTheService)
{
    const auto [card, firewall] = OpenCardsOfUnprovenFile();
    const auto firewallTrust = firewall.data.Get(CARDPROP_USERTRUSTRATING);
    const std::string digest = ToHex(Sha256Of(*card.data.Get(CARDPROP_FILEPATH)));
    card.Evaluate("document.getElementById('trust').removeAttribute('id')");
    card.Click(CardElement::UserTrust);
    EXPECT_TRUE(
        WaitUntil([&] { return cf::ReadSharedDword(L"PXW\\UserRatings", FromUtf8(digest)) == USERRATING_TRUSTED; }));
    card.Post(WM_NULL);
    firewall.Post(WM_NULL);
    EXPECT_EQ(card.data.Get(CARDPROP_USERTRUSTRATING), USERTRUST_NONE);
    EXPECT_EQ(card.Variable("userTrustRating"), "0");
    EXPECT_EQ(firewall.data.Get(CARDPROP_USERTRUSTRATING), firewallTrust);
}

// Found with success but handed back as nothing, the control or the meter is not there.
TEST_F(CardActions, TrustIsNotShownOnAPageThatAnswersItsMeterWithNothing)
{
    const CProperties data = FileCard(CardKind::FileDetails, {{"trust", TRUST_UNPROVEN}});
    for (const std::string& lacking : {std::string("trust"), TestCard::Selector(CardElement::UserTrust).substr(1)})
    {
        const CDocumentOnFaultyPage card(data, {.lacks = {lacking}});
        EXPECT_OK(card.ready) << lacking;
        EXPECT_EQ(card.ClickTrust(), HR_NOT_FOUND) << lacking;
        EXPECT_FALSE(data.Has(CARDPROP_USERTRUSTRATING)) << lacking;
    }

    const CDocumentOnFaultyPage card(data, {.lacks = {TestCard::Selector(CardElement::Option).substr(1)}});
    EXPECT_OK(card.ready);
    EXPECT_EQ(card.Click(CardElement::Option), HR_NOT_FOUND);
    EXPECT_FALSE(data.Has(CARDPROP_OPTIONCHECKED));
}

// A card that another card of the file tells of the user's trust keeps it, also when its page cannot show it.
TEST_F(CardActions, TrustThatAnotherCardSendsReachesTheDataOfACardWithoutItsPage)
{
    const CProperties data = FileCard();
    const CDocumentOnFaultyPage card(data, {.lacks = {"appcard"}});
    EXPECT_HRESULT_FAILED(card.ready);
    EXPECT_EQ(card.Send(WMU_USERTRUST_DONE, 0, USERTRUST_TRUSTED), 0);
    EXPECT_EQ(data.Get(CARDPROP_USERTRUSTRATING), USERTRUST_TRUSTED);
}

// A firewall card has no zoom of its own, and its page refuses the script of the control.
TEST_F(CardActions, AZoomCountdownStopOrCopyThatFailsLeavesTheClickAnswered)
{
    const std::pair<CStringW, const char*> controls[] = {
        {L"fiProcessZoom", ""},
        {L"fwTimeStop", "setupCountdownEx"},
        {FromUtf8(TestCard::Selector(CardElement::Copy).substr(1)), "copycontent"},
    };
    for (const auto& [id, script] : controls)
    {
        const CDocumentOnFaultyPage card(FileCard(CardKind::FirewallAlert), {.refusesScript = script});
        EXPECT_OK(card.Click(id)) << ToUtf8(id);
    }
}

TEST_F(CardActions, AControlThatReadsAsNothingCountsNoTextAndSubmitsNoTrust)
{
    const CProperties data = FileCard(CardKind::FileDetails, {{"trust", TRUST_UNPROVEN}});
    const CDocumentOnFaultyPage card(data, {.readsNothing = true});
    EXPECT_OK(card.ready);
    EXPECT_OK(card.ClickTrust(true));
    EXPECT_OK(card.ClickTrust());
    EXPECT_EQ(data.Get(CARDPROP_USERTRUSTRATING), USERTRUST_NONE);
}

TEST_F(CardActions, ADeclinedTrustRatingIsToldAndNotShown)
{
    const TestCard card =
        Open(FileCard(CardKind::FileDetails, {{"trust", TRUST_UNPROVEN}, {"acceptsUserTrust", false}}));
    ASSERT_TRUE(card.WaitUntilSettled());
    card.Click(CardElement::UserTrust);
    EXPECT_THAT(DismissBox(), HasSubstr("not accepted"));
    EXPECT_EQ(card.Variable("userTrustRating"), "0");
}

TEST_F(CardActions, ARelatedCardAnswersForTheCardBelowIt)
{
    const TestCard card = Open(PageCard(PageKind::Signature));
    card.ClickPlanted(CardElement::Options);
    const TestCard dismissed = WaitForRelatedCard(card);
    EXPECT_EQ(GetWindow(dismissed.Handle(), GW_OWNER), card.Handle());
    dismissed.ClickPlanted(CardElement::Details);
    ASSERT_TRUE(dismissed.WaitUntilClosed()) << "from a related card the way leads back";

    card.ClickPlanted(CardElement::Options);
    const TestCard options = WaitForRelatedCard(card);
    options.ClickPlanted("element_2", "<input type=checkbox>");
    options.ClickPlanted(CardElement::Allow);
    EXPECT_EQ(card.Answer(), CardElement::Allow);
    EXPECT_EQ(card.owner->data.Get(CARDPROP_OPTIONCHECKED), true);
}

TEST_F(CardActions, OptionsThatTheGateKeepsBackEndTheCardWithNoChoice)
{
    const TestCard card = Open(PageCard(PageKind::Signature));
    WriteSetting(L"Features\\AppCardGate\\Settings", L"0", 0);
    card.ClickPlanted(CardElement::Options);
    EXPECT_THAT(DismissBox(), HasSubstr("switched off"));
    EXPECT_EQ(card.Answer(), CardElement::None);
}

TEST_F(CardActions, ARelatedCardClosesWithTheCardBelowIt)
{
    const TestCard card = OpenModal(PageCard(PageKind::Signature));
    card.ClickPlanted(CardElement::Details);
    const TestCard related = WaitForRelatedCard(card);

    card.Post(WMU_APPCARD_REPLACE);
    EXPECT_TRUE(related.WaitUntilClosed());
    EXPECT_EQ(card.Answer(), CardElement::Replaced);
}

TEST_F(CardActions, AFirewallCardHandsItsFileToTheMainWindowProcess)
{
    // Nobody answers at first, which must hold up neither a choice nor the closing, and lose no details.
    const CProperties early = FileCard(CardKind::Unknown, FullReputationRecord(), L"early.exe");
    early.Set(CARDPROP_PAGEKIND, PageKind::Firewall);
    const TestCard lonely = Open(early);
    lonely.ClickPlanted(CardElement::Details);
    lonely.ClickPlanted(CardElement::PermitOnce);
    EXPECT_EQ(lonely.Answer(), CardElement::PermitOnce);

    const CChildProcess mainWindow(StagePath(L"tocsin.exe"), L"serve");
    ASSERT_TRUE(mainWindow.WaitForOutput("early.exe")) << mainWindow.Output();
    const TestCard earlyDetails = {CPageWindow::WaitFor("#appcard")};
    const TestCard card = Open(PageCard(PageKind::Firewall));
    card.ClickPlanted(CardElement::Details);

    const TestCard details = {CPageWindow::WaitFor("#appcard", {card.Handle(), earlyDetails.Handle()})};
    for (const HWND window : {earlyDetails.Handle(), details.Handle()})
    {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        EXPECT_EQ(process, mainWindow.Id());
    }
    EXPECT_TRUE(details.WaitForText("body", "Lantern Works"));
}

TEST_F(CardActions, ACardThatCannotReachTheMainWindowProcessIsReported)
{
    const CChildProcess mainWindow(StagePath(L"tocsin.exe"), L"serve");
    ASSERT_TRUE(mainWindow.WaitForOutput("Serving"));

    // More than one message between processes may carry.
    const CProperties data = PageCard(PageKind::Firewall);
    data.Set(TextProperty{9000}, std::wstring(9 << 20, L'x'));
    const TestCard card = Open(data);
    card.ClickPlanted(CardElement::Details);
    EXPECT_TRUE(WaitUntil([] { return ErrorReports().find("RelatedCard.cpp") != std::string::npos; }));
    EXPECT_THAT(ErrorReports(), HasSubstr("0x80070057"));
}

TEST_F(CardActions, AClickEndsAsATelemetryEvent)
{
    const TestCard card = Open(FileCard());
    ASSERT_TRUE(card.WaitUntilSettled());
    const std::string name = card.Attribute(TestCard::Selector(CardElement::Copy), "telemetry").value_or("");
    ASSERT_NE(name, "");
    const CEmptyClipboard emptied;
    card.Click(CardElement::Copy);
    EXPECT_TRUE(WaitUntil([] { return IsClipboardFormatAvailable(CF_UNICODETEXT); }));
    card.Press(VK_ESCAPE);
    card.Answer();

    ASSERT_OK(StagedLibrary().Create<ITelemetryWorker>(OBJID_TelemetryWorker)->Run());
    const std::string events = ReadTestFile(*cf::ExpandPathVariable(cf::TELEMETRY_FILE));
    EXPECT_EQ(std::ranges::count(events, '\n'), 1) << events;
    EXPECT_THAT(events, HasSubstr("8509"));
}
