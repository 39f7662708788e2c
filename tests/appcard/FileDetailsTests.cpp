/*
 * Runs the file details card against a real page: its names, its grid, the performance graph with
 * its zoom window, and the exclusion switch. Settings and reputation records are changed while the
 * card is open, and the tests wait for the page to follow. Small scripts planted in the page
 * record what is drawn, so they must be in place before the change they observe. The last tests
 * leave the page aside and check the exclusion list and the mailbox on their own.
 */
#include "CardFixture.h"

#include "appcard/Mailbox.h"
#include "appcard/cards/Exclusions.h"
#include "details/reputation/Plugin.h"

#include <cf/Features.h>

using testing::HasSubstr;

namespace
{
constexpr const wchar_t* MONITORING = L"Features\\PerformanceMonitoring\\Values";

// Notes the series that reach the page.
constexpr const char* SPY_ON_GRAPH =
    "{ const draw = setData; window.setData = (...all) => draw(...(window.drawn = all)); }";

// Notes whether the graph was last shown or cleared.
constexpr const char* SPY_ON_REFRESH =
    "for (const name of ['clearValues', 'restoreValues']) {"
    "  const call = window[name];"
    "  window[name] = (...all) => { window.refreshed = name; return call(...all); }; }";

nlohmann::json StoredExclusions()
{
    // With exceptions turned off, text that is not valid JSON gives a discarded value, so the
    // comparison fails in the calling test instead of throwing here.
    return nlohmann::json::parse(ReadTestFile(DataPath(L"exclusions.json")), nullptr, false);
}

// A list whose second item cannot be had.
class CBrokenList final : public CCountedObject<cf::IObjectList, IExclusionStore>
{
public:
    DWORD GetCount() override { return 2; }
    bool GetAt(DWORD index, cf::IObject** out) override
    {
        // Index 0 hands out a number and succeeds, while index 1 fails although GetCount promises
        // two items. A copy loop therefore breaks off halfway.
        return index == 0 && (cf::CreateNumberValue(1).CopyTo(out), true);
    }
    bool Append(cf::IObject*) override { return false; }
    bool RemoveAt(DWORD) override { return false; }
    void RemoveAll() override {}

    HRESULT Open() override { return S_OK; }
    // The same object plays both the store and its list, so the switch meets the broken item as
    // soon as it copies what it was given.
    HRESULT GetList(DWORD, cf::IObjectList** out) override { return Ref(this).CopyTo(out), S_OK; }
    // Being called at all is the failure: the items after the broken one would be lost for good.
    HRESULT SetList(DWORD, cf::IObjectList*) override { return ADD_FAILURE() << "a shortened list was written", S_OK; }
    HRESULT Save() override { return S_OK; }
};
} // namespace

using FileDetails = CardTest;

TEST_F(FileDetails, TheNameLosesItsQuotesAndTheStartUpSearchAnswers)
{
    const CProperties data = FileCard(CardKind::FileDetails, nlohmann::json::object());
    // The long-path prefix must not keep the card from finding the file, which the variable
    // fileDoesNotExist confirms below.
    data.Set(CARDPROP_FILEPATH, L"\\\\?\\" + *data.Get(CARDPROP_FILEPATH));
    data.Set(CARDPROP_DISPLAYNAME, L"The \"Viewer\"");
    const TestCard card = Open(data);
    EXPECT_EQ(data.Get(CARDPROP_FILENAME), L"The Viewer");
    EXPECT_FALSE(data.Has(CARDPROP_PERFALERT));
    EXPECT_TRUE(card.WaitForVariable("fileDoesNotExist", "No"));

    ASSERT_TRUE(card.WaitUntilSettled());
    // The result of the start-up search travels in the last parameter, where 1 means that the file
    // was found there.
    card.Post(RWM_STARTUPCHECKRESULT, 0, 1);
    EXPECT_TRUE(card.WaitForVariable("isStartup", "1"));
}

TEST_F(FileDetails, ThePageReadsItsGridAndItsTestGraph)
{
    const Ref<cf::IObjectList> grid = cf::CreateObjectList();
    // The fifth cell is a list instead of a string, so the page must read it as empty text.
    for (const wchar_t* cell : {L"a", L"b", L"c", L"d", L"", L"f", L"g", L"h", L"i", L"j"})
        grid->Append(*cell ? Ref<cf::IObject>(cf::CreateStringValue(cell)).Get()
                           : Ref<cf::IObject>(cf::CreateObjectList()).Get());
    const TestCard card = Open(FileCard());
    // Asked before a grid is set, the count is 0 and not an error.
    EXPECT_EQ(card.Evaluate("host.call('GetAppcardRowCount')"), "[0]"_json);
    card.data.Set(CARDPROP_GRIDROWS, grid);

    // Rows hold three cells, so row 1 starts at cell 3 and reads d, empty, f. Ten cells count as 3
    // full rows, yet row 3 can still be read and is filled up with empty text. An index that is no
    // number becomes -1. The text form leaves out the second row with its empty cell and the
    // unfinished fourth.
    const std::pair<const char*, nlohmann::json> calls[] = {
        {"'GetAppcardRowCount'", "[3]"_json},
        {"'GetAppcardRowData', 1", R"({"columnlist": ["d", "", "f"], "attributelist": {"idx": 1}})"_json},
        {"'GetAppcardRowData', 3", R"({"columnlist": ["j", "", ""], "attributelist": {"idx": 3}})"_json},
        {"'GetAppcardRowData', 'x'", R"({"columnlist": ["", "", ""], "attributelist": {"idx": -1}})"_json},
        {"'gridContent'", "1. a b c\r\n3. g h i\r\n"},
    };
    for (const auto& [call, answer] : calls)
        EXPECT_EQ(card.Evaluate(std::string("host.call(") + call + ")"), answer) << call;

    card.Evaluate(SPY_ON_GRAPH);
    card.Evaluate("host.call('testContent')");
    EXPECT_TRUE(card.WaitUntilTrue("drawn[1].length == 360 && drawn[1][0] == 80 && drawn[2][359] == 50"));
}

TEST_F(FileDetails, SwitchingMonitoringOnStartsTheGraphAndItsZoom)
{
    // Monitoring is off before the card opens, so the card starts without a process and the graph
    // can appear only through the switch.
    WriteSetting(MONITORING, L"0", 0);
    const TestCard card = Open(FileCard());
    ASSERT_TRUE(card.WaitUntilSettled());
    EXPECT_FALSE(card.data.Has(CARDPROP_HASPROCESS));
    card.Evaluate(SPY_ON_GRAPH);

    card.Click("[role=tab][view=origin]");
    EXPECT_TRUE(card.WaitForText(".chain", "unpack.tmp"));
    card.SaveScreenshot(L"card-origin");
    card.Click("[role=tab][view=activity]");
    card.Click("#graphSwitch");
    // Declining must leave monitoring off. The variable is checked after the second click but
    // before consent, so the click alone is shown not to be enough.
    Consent(false);
    card.SaveScreenshot(L"card-monitoring-off");
    card.Click("#graphSwitch");
    EXPECT_NE(card.Variable("performanceEnabled"), "1");
    Consent(true);
    EXPECT_TRUE(card.WaitForVariable("performanceEnabled", "1"));
    EXPECT_TRUE(card.WaitUntilTrue("window.drawn?.[2].at(-1) == 6 + 22"));
    EXPECT_EQ(card.Count("option[value='0'][item='1']"), 1);

    SetSystemSamples({10, 77});
    // The page draws each sample raised by 22, so the last value 77 arrives as 99.
    EXPECT_TRUE(card.WaitUntilTrue("drawn[1].at(-1) == 77 + 22"));
    card.SaveScreenshot(L"card-graph");

    card.Click("#fiProcessZoom");
    const CPageWindow zoom = CPageWindow::WaitFor("#performanceHeader");
    EXPECT_THAT(zoom.Title(), HasSubstr("viewer.exe"));
    ShowWindowAsync(zoom.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(zoom.Handle()); }));
    // A second request for the zoom has to bring back the minimized window.
    card.ClickPlanted("fiProcessZoom");
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(zoom.Handle()); }));

    WriteSetting(MONITORING, L"0", 0);
    EXPECT_TRUE(card.WaitForVariable("performanceEnabled", "0"));
    // The view's option was added when monitoring came on. It stays when monitoring goes off and
    // must not be added twice.
    EXPECT_EQ(card.Count("option[value='0'][item='1']"), 1);

    card.Post(WM_CLOSE);
    // The zoom window belongs to the card and may not outlive it.
    EXPECT_TRUE(zoom.WaitUntilClosed());
}

TEST_F(FileDetails, ASwitchThatCannotBeReadLeavesMonitoringOn)
{
    const TestCard card = Open(FileCard());
    ASSERT_TRUE(card.WaitUntilSettled());
    ASSERT_TRUE(card.WaitForVariable("performanceEnabled", "1"));
    card.Evaluate(SPY_ON_REFRESH);

    WriteTextSetting(MONITORING, L"0", L"on");
    // Waits until the card has reacted to the unreadable value. Without this the checks below
    // would pass on the state from before the change.
    ASSERT_TRUE(card.WaitUntilTrue("window.refreshed !== undefined"));
    EXPECT_EQ(card.Evaluate("refreshed"), "restoreValues");
    EXPECT_EQ(card.Variable("performanceEnabled"), "1");
    EXPECT_EQ(card.Count("#popupControl[cleared]"), 0);
}

TEST_F(FileDetails, AFileWithoutSamplesGetsItsGraphAtALaterRefreshOnceItHasSome)
{
    WriteSetting(MONITORING, L"0", 0);
    nlohmann::json record = FullReputationRecord();
    // The samples are set aside so that the same ones can be given back later, once the card has
    // already refreshed without them.
    const nlohmann::json samples = record["samples"];
    record.erase("samples");
    const TestCard card = Open(FileCard(CardKind::FileDetails, record));
    ASSERT_TRUE(card.WaitUntilSettled());

    // The passive object goes at this refresh, and finds no samples to make a full one of.
    WriteSetting(MONITORING, L"0", 1);
    EXPECT_TRUE(card.WaitForVariable("performanceEnabled", "1"));
    // Monitoring is reported as on, but there is still no process to show because the record holds
    // no samples.
    EXPECT_EQ(card.Variable("process"), std::nullopt);

    record["samples"] = samples;
    record["sha256"] = ToHex(Sha256Of(*card.data.Get(CARDPROP_FILEPATH)));
    AddReputationRecord(record);
    // The new record alone does not wake the card; changing the setting does. The process is
    // expected even though this refresh switches monitoring off.
    WriteSetting(MONITORING, L"0", 0);
    EXPECT_TRUE(card.WaitForVariable("process", "1"));
}

TEST_F(FileDetails, TheGraphFollowsSamplesAfterAFirstReadThatFailsAndWhenThereAreNone)
{
    nlohmann::json record = FullReputationRecord();
    // Text in place of a number makes the first read fail. The card must keep asking, so that the
    // samples stored below still reach the graph, the last one as 9 + 22.
    record["samples"] = {"unreadable"};
    const TestCard card = Open(FileCard(CardKind::FileDetails, record));
    ASSERT_TRUE(card.WaitUntilSettled());
    card.Evaluate(SPY_ON_GRAPH);

    record["samples"] = {4, 9};
    record["sha256"] = ToHex(Sha256Of(*card.data.Get(CARDPROP_FILEPATH)));
    AddReputationRecord(record);
    EXPECT_TRUE(card.WaitUntilTrue("window.drawn?.[2].at(-1) == 9 + 22"));

    // The plugin hands no buffer for no samples.
    SetSystemSamples({});
    // With no samples each slot falls back to the base value 22, so old readings do not linger.
    EXPECT_TRUE(card.WaitUntilTrue("drawn[1].every((slot) => slot == 22)"));
}

TEST_F(FileDetails, APerformanceCardTogglesItsExclusionAndKeepsForeignItems)
{
    nlohmann::json record = FullReputationRecord();
    record["usage"] = {{"time", "2025-03-01"}, {"processId", 4242}, {"cpu", 93}};
    const CProperties data = FileCard(CardKind::FileDetails, record);
    const CStringW path = *data.Get(CARDPROP_FILEPATH);
    const nlohmann::json foreign = {{"rule", 7}};
    // The stored path is in capitals and the name differs from the card's, so the entry can be
    // recognised only by a comparison that ignores case.
    const nlohmann::json entry = {{"path", ToUtf8(CStringW(path).MakeUpper())}, {"name", "old"}};
    WriteTestFile(DataPath(L"exclusions.json"), nlohmann::json({{"1792", {foreign, entry}}}).dump());

    const TestCard card = Open(data);
    ASSERT_TRUE(card.WaitUntilSettled());
    EXPECT_EQ(card.Variable("isExcluded"), "1");
    EXPECT_EQ(data.Get(CARDPROP_FEATUREID), FEATURE_PerformanceMonitoring);
    EXPECT_EQ(card.Text("#PID"), "4242");
    card.SaveScreenshot(L"card-performance");

    card.Click(CardElement::ToggleExclusion);
    Consent(false);
    card.Click(CardElement::ToggleExclusion);
    Consent(true);
    ASSERT_TRUE(card.WaitForVariable("isExcluded", "0"));
    // Removing the exclusion takes out the matching entry and leaves the item it does not
    // understand untouched.
    EXPECT_EQ(StoredExclusions()["1792"], nlohmann::json::array({foreign}));
    EXPECT_EQ(data.Get(CARDPROP_PERFDETAILS), true);

    card.Click(CardElement::ToggleExclusion);
    Consent(true);
    ASSERT_TRUE(card.WaitForVariable("isExcluded", "1"));
    // The new entry goes behind the foreign item, with the path as the card spells it and the
    // card's own name instead of the old one.
    EXPECT_EQ(StoredExclusions()["1792"][1], nlohmann::json({{"path", ToUtf8(path)}, {"name", "viewer"}}));
    EXPECT_EQ(data.Get(CARDPROP_PERFDETAILS), false);
}

TEST(Exclusions, AListThatCannotBeCopiedIsNotWritten)
{
    bool excluded = false;
    // The flag tells the current state on entry and the new one on success. After a failure it
    // must keep its value, or the card would show an exclusion that was not stored.
    EXPECT_EQ(SwitchExclusion(MakeObject<CBrokenList>().Get(), L"C:\\a.exe", excluded), E_FAIL);
    EXPECT_FALSE(excluded);
}

TEST(Exclusions, ATakenBackFileLeavesNoEntryOfItsOwnBehind)
{
    const CStringW path = LR"(C:\Tools\busy.exe)";
    const nlohmann::json entry = {{"path", ToUtf8(path)}, {"name", "busy"}};
    // The same file in other letters. Removing just the first match would leave it excluded, so
    // both entries must go and an empty list remain.
    const nlohmann::json again = {{"path", ToUtf8(CStringW(path).MakeUpper())}, {"name", "Busy"}};
    WriteTestFile(DataPath(L"exclusions.json"), nlohmann::json({{"1792", {entry, again}}}).dump());
    Ref<IExclusionStore> store;
    ASSERT_OK(CreatePxwObject(store));

    bool excluded = true;
    ASSERT_OK(SwitchExclusion(store.Get(), path, excluded));
    EXPECT_FALSE(excluded);
    EXPECT_EQ(StoredExclusions()["1792"], nlohmann::json::array());
}

TEST_F(FileDetails, ForgedPointersAreIgnored)
{
    const TestCard card = Open(FileCard());
    ASSERT_TRUE(card.WaitUntilSettled());
    // The card posted nothing at this address, so a handler that followed the pointer would crash.
    // Both messages have to return 0 instead.
    for (const UINT message : {WMU_FILEDETAILS_ASYNCRESULT, RWM_FEATURESTATECHANGED})
        EXPECT_EQ(SendMessageW(card.Handle(), message, 0, 0xDEADBEEF), 0);
}

TEST(Mailbox, WhatIsNeverCollectedIsFreed)
{
    const CListenerWindow window;
    // The reference count works as the probe: 1 means the test alone holds the item, 2 means the
    // mailbox holds a copy.
    const auto item = std::make_shared<int>();
    CMailbox<std::shared_ptr<int>> mailbox(WM_APP);
    // Without a window there is nobody to collect the item, so the post is refused. The later
    // count of 2 shows that this attempt left no copy behind.
    EXPECT_EQ(mailbox.Post(item), E_HANDLE);

    mailbox.Open(window.Handle());
    EXPECT_OK(mailbox.Post(item));
    EXPECT_EQ(item.use_count(), 2);
    // Closing must free what was posted but not collected. The refused post that follows may not
    // add a reference either, which brings the count back to 1.
    mailbox.Close();
    EXPECT_EQ(mailbox.Post(item), E_HANDLE);
    EXPECT_EQ(item.use_count(), 1);
}
