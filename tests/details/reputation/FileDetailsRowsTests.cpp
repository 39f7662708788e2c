/*
 * Renders plugin answers into a small test page and compares the page's texts, its script
 * variables and the card's data with what the answer should give. The fixture runs the dialog on
 * its own thread, waits for the page and then takes hold of the page object that the renderer
 * writes to. Card, page and action types last for a whole test, so a second render works on what
 * the first one left. Several tests depend on that.
 */
#include "CrvHTMLDocumentImpl.h"
#include "CrvHTMLLoader.h"
#include "ReputationFixture.h"
#include "details/page/LevelTexts.h"
#include "details/reputation/FileDetailsRows.h"
#include "tests/support/PageWindow.h"
#include "tests/support/UiThread.h"

namespace
{
using testing::ElementsAre;

// Makes the base's Page public, so that the fixture can fetch the page object from outside.
class CRowsDocument final : public CHtmlDocumentBase
{
public:
    using CHtmlDocumentBase::Page;

    const wchar_t* GetPageUrl() override { return L"res://rows.htm"; }
};

class FileDetailsRows : public CReputationFixture
{
protected:
    // DoModal returns only when the dialog ends, so it is posted to the other thread and not
    // waited for. The page object is fetched after #appcard has been found, since there is no page
    // to ask before that.
    void SetUp() override
    {
        ASSERT_OK(CreateHtmlDialog(dialog));
        thread.Post([this] {
            int result = 0;
            dialog->DoModal(nullptr, document.Get(), &result);
        });
        window = CPageWindow::WaitFor("#appcard");
        ASSERT_TRUE(window);
        ASSERT_OK(document->Page()->GetPageObject("appcard", page));
    }

    void Render(const nlohmann::json& record)
    {
        // The import takes a list of files, so the record is wrapped into an array of one.
        const auto details = Imported<IReputationLineage>(nlohmann::json::array({record}));
        EXPECT_OK(RenderFileDetails(details.Get(), card, types, page.Get()));
        Variable("appcard"); // Setters do not wait for the page, but a read comes after them.
    }

    std::optional<CStringW> Variable(const char* name) const { return page->ReadProperty(name); }
    // Asks the page's own script for its lists, each as "title: entry, entry".
    std::vector<std::string> Sections() const { return window.Evaluate("sections()"); }

    const Ref<CRowsDocument> document = MakeObject<CRowsDocument>();
    Ref<IHtmlDialog> dialog;
    CUiThread thread;
    CPageWindow window;
    Ref<IHtmlPageObject> page;
    ActionTypeMap types;
};

TEST_F(FileDetailsRows, AnAnswerFillsThePageAndTheCardData)
{
    // The card already has a name, so the answer's "theirs.exe" must change neither the card nor
    // the #filename text.
    card.Set(CARDPROP_FILENAME, L"mine.exe");
    card.Set(CARDPROP_DETAILROWCOUNT, 2);
    auto record = FullReputationRecord();
    record["name"] = "theirs.exe";
    Render(record);

    // "old name" and "old" are texts that the render must leave alone; the other rows have to
    // change.
    const std::pair<const char*, std::string> texts[] = {
        {"#filename", "old name"},
        {"#publisher", "Lantern Works"},
        {"#signature", "Lantern Works Ltd"},
        {"#versionno", "4.2.1"},
        {"#avg_cpu_usage", ToUtf8(LoadUsageLevelText(1))},
        {"#avg_memory_usage", ToUtf8(LoadUsageLevelText(2))},
        {"#performance", ToUtf8(LoadUsageLevelText(3))},
        {"[prevalencelabel]", ToUtf8(LoadPrevalenceText(6))},
        {"[agelabel]", ToUtf8(LoadAgeText(2))},
        {"[ThreatDetails]", "old"},
        {"label[updated=\"1\"]", "5"},
    };
    for (const auto& [selector, text] : texts)
        EXPECT_EQ(window.Text(selector), text) << selector;

    const std::pair<const char*, const wchar_t*> variables[] = {{"isStartup", L"1"},
                                                                {"performanceRating", L"3"},
                                                                {"prevalenceRating", L"6"},
                                                                {"ageRating", L"2"},
                                                                {"trustRating", L"5"}};
    for (const auto& [name, value] : variables)
        EXPECT_EQ(Variable(name), value) << name;
    EXPECT_EQ(Variable("daysset"), card.Get(CARDPROP_AGETEXT).value());
    EXPECT_FALSE(Variable("days"));

    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"mine.exe");
    EXPECT_EQ(card.Get(CARDPROP_LOCATION), L"https://example.com/my tools/setup.exe");
    EXPECT_EQ(card.Get(CARDPROP_TRUSTRATING), TRUST_GOOD);

    // A first-seen date far in the future gives no age, and the variable set by the first render
    // must be taken back, not left standing.
    Render({{"firstSeen", "9000-01-01"}});
    EXPECT_FALSE(Variable("daysset"));
    // A list into which nothing was imported makes the render fail, and the failure must also be
    // reported.
    EXPECT_HRESULT_FAILED(RenderFileDetails(NewPxwObject<IReputationLineage>().Get(), card, types, page.Get()));
    EXPECT_NE(ErrorReports(), "");
}

TEST_F(FileDetailsRows, EachKindOfActionAndTheNetworkKeepAListOfTheirOwn)
{
    auto record = FullReputationRecord();
    Render(record);
    EXPECT_THAT(Sections(),
                ElementsAre("Files: infected.dll", R"(Files created: C:\Data\one.db, C:\Data\two.db)",
                            R"(Registry changes: HKCU\Software\Lantern)", "Network connections: 0|TCP|fe80::1|443"));

    // Lists keep the places they got in the first render, although Registry changes now comes
    // first. Their entries are replaced, not added to, so "Files created" holds just "f". The new
    // kind goes to the end, and the network list stays even with no connections.
    record["actions"] = R"([{"kind": "Registry changes", "target": "r"}, {"kind": "Files created", "target": "f"},
                            {"kind": "Services", "target": "s"}])"_json;
    record["connections"] = nlohmann::json::array();
    Render(record);
    EXPECT_THAT(Sections(), ElementsAre("Files: infected.dll", "Files created: f", "Registry changes: r",
                                        "Network connections: ", "Services: s"));
}

TEST_F(FileDetailsRows, MarkupInTheAnswerShowsAsText)
{
    // Besides the link and the escaped ampersand there is a %s, which would be lost or replaced if
    // the text were ever used as a format string.
    const std::string hostile = "<a id=evil>a&amp;b%s</a>";
    // The inner braces make an object with two keys and the pair around it an array, so this is
    // one action whose kind and target are both hostile.
    nlohmann::json record{{"actions", {{{"kind", hostile}, {"target", hostile}}}}};
    for (const char* field : {"name", "publisher", "signature", "version", "location"})
        record[field] = hostile;
    Render(record);

    EXPECT_EQ(window.Count("a"), 0);
    for (const char* selector : {"#filename", "#publisher", "#signature", "#versionno", "#whereurl"})
        EXPECT_EQ(window.Text(selector), hostile) << selector;
    // A kind not seen before gets the last list, so its title and its only entry are found at the
    // back.
    EXPECT_EQ(Sections().back(), hostile + ": " + hostile);
}

// The renders build on each other: the advice must stay "old" through the first two, so the later
// changes can be put down to the facts that changed.
TEST_F(FileDetailsRows, ADownloadsAdviceFollowsTheVerdictAndGoodNews)
{
    constexpr DWORD LEVEL_BAD = 1, LEVEL_UNPROVEN = 3;
    const auto advice = [&] { return FromUtf8(window.Text("[ThreatDetails]")); };
    card.Set(CARDPROP_PAGEKIND, PageKind::Download);
    // With a bad level the answer changes neither the advice nor the trust variable.
    card.Set(CARDPROP_REPUTATIONLEVEL, LEVEL_BAD);
    Render({{"trust", TRUST_POOR}, {"prevalence", 2}});
    EXPECT_EQ(advice(), L"old");
    EXPECT_FALSE(Variable("trustRating"));

    card.Set(CARDPROP_REPUTATIONLEVEL, LEVEL_UNPROVEN);
    Render({{"trust", TRUST_POOR}, {"prevalence", 2}});
    EXPECT_EQ(advice(), L"old") << "nothing has changed";
    // Only the prevalence differs from the render before, 1 in place of 2. That is enough to
    // replace the advice, but with the text for a file without good news.
    Render({{"trust", TRUST_POOR}, {"prevalence", 1}});
    EXPECT_EQ(advice(), LoadTrustDetailsText(Rating(Verdict::Unproven), false)) << "a rare file is not a good one";

    // Trust alone, with no prevalence, counts as good news: the other text is chosen and graygood
    // is set.
    Render({{"trust", TRUST_TRUSTED}});
    EXPECT_EQ(advice(), LoadTrustDetailsText(Rating(Verdict::Unproven), true));
    EXPECT_EQ(Variable("graygood"), L"1");
}

TEST_F(FileDetailsRows, UsageShowsOnAPerformanceCardWithoutItsEmptyCounters)
{
    // The reading for ioRead does not fit in 32 bits, whose limit is 4,294,967,295, so it shows
    // correctly only if it stays 64 bits wide all the way.
    const auto record = R"({"usage": {"time": "2025-03-01", "processId": 77, "cpu": 0, "handles": 1234,
                                      "ioRead": 5000000000}})"_json;
    Render(record);
    // The same record is rendered twice. Without the performance flag its usage must leave no
    // trace on the page.
    EXPECT_EQ(window.Text("#PID"), "");

    card.Set(CARDPROP_PERFDETAILS, true);
    Render(record);
    // Only the year is compared, so the test does not hang on how the rest of the date is written.
    EXPECT_THAT(window.Text("[timeStamp]"), testing::HasSubstr("2025"));
    EXPECT_EQ(window.Text("#PID"), "77");
    EXPECT_EQ(window.Text("#Handles"), "1,234");
    EXPECT_EQ(window.Text("#IORead"), "5,000,000,000 MB");
    EXPECT_EQ(window.Count("[redAlert]"), 2);
}
} // namespace
