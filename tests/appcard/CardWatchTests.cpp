/*
 * Follows open cards while their surroundings change: the file or its device disappears, the
 * network comes and goes, or a lookup fails. Each test opens a card, causes one change, and then
 * reads the page's variables, the box on screen and the notices sent to the owner. Cards of kind
 * Unknown watch no folder and serve as the contrast. Page and owner are informed asynchronously,
 * so most results are waited for instead of read at once.
 */
#include "CardFixture.h"

#include "tests/support/LoopbackServer.h"

#include <dbt.h>

using testing::ElementsAre;
using testing::HasSubstr;

using CardWatch = CardTest;

TEST_F(CardWatch, ADeletionIsSeenAfterOtherChangesOfTheFolder)
{
    // Declared before the card, so the server is still there to answer until the card has been
    // destroyed.
    CLoopbackServer server;
    SetReachabilityUrl(server.Url());
    const TestCard card = Open(FileCard());
    ASSERT_TRUE(card.WaitUntilSettled());

    // The watch thread answers the check, so it has seen the folder's change by the time of the second answer.
    for (const wchar_t* neighbour : {L"one.txt", L"two.txt"})
    {
        WriteTestFile(TempPath(neighbour), "x");
        // Clears the answer of the round before. Otherwise the second wait would end at once on
        // the old value and prove nothing about the second file.
        card.Evaluate("appcard.removeAttribute('trustChecked')");
        card.ClickPlanted(CardElement::CheckNow);
        ASSERT_TRUE(card.WaitForVariable("trustChecked", "1"));
    }
    // A device message makes the card look again, but the file still exists, so the link must stay
    // enabled.
    card.Post(WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(card.Variable("disable_locatelink"), std::nullopt);

    ASSERT_TRUE(DeleteFileW(*card.data.Get(CARDPROP_FILEPATH)));
    EXPECT_TRUE(card.WaitForVariable("disable_locatelink", "Yes"));
    EXPECT_TRUE(card.owner->WaitFor(CARDNOTIFY_REFRESH));

    card.ClickPlanted(CardElement::CheckNow);
    EXPECT_THAT(DismissBox(), HasSubstr("did not answer")) << "the checks go on, but the file cannot be looked up";
    EXPECT_EQ(card.Variable("trustChecked"), "-1");
    // The exact list also shows that the two neighbouring files caused no refresh: the single one
    // belongs to the deletion.
    EXPECT_THAT(card.owner->Notices(), ElementsAre(CARDNOTIFY_ATTACHED, CARDNOTIFY_REFRESH));
}

TEST_F(CardWatch, ARemovedDeviceTakesTheFileWithIt)
{
    // This card watches no folder.
    const TestCard card = Open(FileCard(CardKind::Unknown));
    ASSERT_TRUE(DeleteFileW(*card.data.Get(CARDPROP_FILEPATH)));
    // The file is already gone, yet this event must not lead to a check; the removal event below
    // does. SendMessageW returns after the card has handled the message, so the notices can be
    // compared without waiting.
    SendMessageW(card.Handle(), WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
    EXPECT_THAT(card.owner->Notices(), ElementsAre(CARDNOTIFY_ATTACHED));

    SendMessageW(card.Handle(), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);
    EXPECT_TRUE(card.WaitForVariable("disable_locatelink", "Yes"));
    EXPECT_TRUE(card.owner->WaitFor(CARDNOTIFY_REFRESH));
}

TEST_F(CardWatch, TheOnlineCheckFailsOfflineAndBringsNewsOnline)
{
    const CRefusingPort refusing;
    SetReachabilityUrl(refusing.Url());
    // The test keeps this handle because the result of the later check is read from the card's
    // data as well as from the page.
    const CProperties data = FileCard(CardKind::FileDetails, nlohmann::json::object());
    const TestCard card = Open(data);
    ASSERT_TRUE(card.WaitUntilSettled());

    card.Click(CardElement::CheckNow);
    EXPECT_THAT(DismissBox(), HasSubstr("cannot reach the internet"));
    EXPECT_TRUE(card.WaitForVariable("trustChecked", "-1"));

    const CLoopbackServer server;
    SetReachabilityUrl(server.Url());
    const nlohmann::json record = {{"path", ToUtf8(*data.Get(CARDPROP_FILEPATH))}, {"trust", TRUST_BAD}};
    // The bad rating is stored between the two checks, so it can reach the card through the second
    // one alone.
    WriteTestFile(DataPath(L"reputation.json"), nlohmann::json({{"files", {record}}}).dump());
    card.Click(CardElement::CheckNow);
    EXPECT_TRUE(card.WaitForVariable("trustChecked", "1"));
    EXPECT_EQ(card.Variable("trustRating"), "2");
    EXPECT_TRUE(WaitUntil([&] { return data.Get(CARDPROP_TRUSTRATING) == TRUST_BAD; }));
    // The first check went to the refusing port. The second must ask the server once and not
    // repeat itself.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(CardWatch, AnOnlineCheckThatNothingRunsFails)
{
    // This card watches nothing, so nothing would ever answer the check.
    const TestCard card = Open(FileCard(CardKind::Unknown));
    card.ClickPlanted(CardElement::CheckNow);
    EXPECT_TRUE(card.WaitForVariable("trustChecked", "-1"));
}

TEST_F(CardWatch, ACardOfAMissingFileBecomesABox)
{
    const CProperties data = CProperties::Create();
    data.Set(CARDPROP_FILEPATH, TempPath(L"gone.exe"));
    // Even a card that is locked against closing has to end when its box is dismissed.
    data.Set(CARDPROP_CLOSEMODE, CloseMode::Locked);
    const auto owner = AddOwner(data);
    HWND window = nullptr;
    // Show still succeeds for a missing file. The card's window exists but stays hidden, and the
    // box appears in its place.
    ASSERT_OK(Show(data, window));

    CPageWindow::WaitFor("#PopupAlert").SaveScreenshot(L"card-file-missing");
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_THAT(DismissBox(), HasSubstr("The file was not found"));
    EXPECT_TRUE(owner->WaitFor(CARDNOTIFY_CLOSED));
    EXPECT_THAT(owner->Notices(), ElementsAre(CARDNOTIFY_ATTACHED, CARDNOTIFY_REFRESH, CARDNOTIFY_CLOSED));
}

TEST_F(CardWatch, AnErrorBoxAsksTheSuiteForTheCause)
{
    WriteSetting(L"JobManager", L"ServicesEnabled", 0);
    // Services are off in both rounds, so the cost decides: with 1 the box blames the services,
    // with 3 the restricted data use takes precedence.
    for (const auto& [cost, text] : {std::pair{1, "switched off"}, {3, "data use is restricted"}})
    {
        WriteSetting(L"Features\\NetworkCost\\Settings", L"0", cost);
        const TestCard card = Open(FileCard(CardKind::Unknown));
        card.Post(RWM_APPCARD_ERROR, 0, HR_NOT_FOUND);
        EXPECT_THAT(DismissBox(), HasSubstr(text));
        EXPECT_EQ(card.Answer(), CardElement::Cancel);
    }
}
