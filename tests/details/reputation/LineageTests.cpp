/*
 * Follows a file's chain of origin along two routes. ReadLineageFacts turns an imported chain into
 * name, count and location properties; the background job writes the chain as HTML to the card and
 * then posts a message to a window. The fixture supplies that window and a stop event, runs the
 * job on the test's own thread and picks the rows out of the HTML.
 */
#include "ReputationFixture.h"
#include "details/reputation/LineageHelper.h"
#include "details/reputation/ReputationHelper.h"
#include "tocsin/WindowMessages.h"

#include <regex>

namespace
{
using testing::ElementsAre;

class Lineage : public CReputationFixture
{
protected:
    // The closing test has already destroyed the window; the second call then merely fails.
    ~Lineage() override { DestroyWindow(window); }

    // Whether the window was told.
    bool RunJob() const
    {
        const auto job = MakeObject<CLineageHelper>();
        job->SetWindow(window);
        EXPECT_OK(job->SetSink(card));
        job->Run(stop);
        MSG message;
        // The window belongs to this thread, so its message is in this thread's queue. PM_REMOVE
        // takes it out, or the next run in the same test would find it again.
        return PeekMessageW(&message, nullptr, WMU_FILEINFO_READY, WMU_FILEINFO_READY, PM_REMOVE);
    }

    // As "kind index text".
    std::vector<std::string> Rows() const
    {
        const std::string html = ToUtf8(card.GetOrDefault(CARDPROP_FILEORIGINHTML));
        // The text may not contain "<", so a name that was not escaped makes its row vanish from
        // the result. A note has no type and is passed over.
        const std::regex row(R"(<li type=(\d) fileItem=(\d)>\s*<span[^>]*></span>\s*<p>([^<]*)<br />)");
        std::vector<std::string> rows;
        for (std::sregex_iterator match(html.begin(), html.end(), row), end; match != end; ++match)
            rows.push_back(match->format("$1 $2 $3"));
        return rows;
    }

    // A message-only window: it is never visible and serves just to receive the job's message.
    const HWND window = CreateWindowW(L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const cf::CEvent stop;
};

TEST_F(Lineage, NamesRunFromTheFirstLocationBackToTheFile)
{
    const struct
    {
        int count, located;
        // One digit per name property, with "-" for one not set. With six entries and a location
        // on entry 2, the names run 2, 1, 0; without any location they start at entry 3, since
        // there is room for four.
        const wchar_t* names;
    } cases[] = {{0, -1, L"----"}, {1, -1, L"0---"}, {6, 2, L"210-"}, {6, 0, L"0---"}, {6, -1, L"3210"}};

    for (const auto& [count, located, expected] : cases)
    {
        auto entries = nlohmann::json::array();
        for (int index = 0; index < count; ++index)
            entries.push_back({{"name", std::to_string(index)}, {"location", index == located ? "a%20b" : ""}});

        const auto facts = CProperties::Create();
        facts.Set(CARDPROP_PXWLINEAGEOBJECT, Imported<IReputationLineage>(entries));
        ASSERT_OK(ReadLineageFacts(facts, nullptr));

        CStringW names;
        for (const auto name :
             {CARDPROP_LINEAGENAME1, CARDPROP_LINEAGENAME2, CARDPROP_LINEAGENAME3, CARDPROP_LINEAGENAME4})
            names += facts.Get(name).value_or(L"-");
        EXPECT_EQ(names, expected);
        EXPECT_EQ(facts.Get(CARDPROP_LINEAGECOUNT), DWORD(count));
        EXPECT_EQ(facts.GetOrDefault(CARDPROP_LOCATION), located < 0 ? L"" : L"a b");
        // A second read of the same facts is refused once a chain has been read, while an empty
        // chain can be read again.
        EXPECT_EQ(ReadLineageFacts(facts, nullptr), count ? E_INVALIDARG : S_OK);
    }
}

TEST_F(Lineage, TheJobListsTheChainWithItsTextsEscaped)
{
    UseFile({{"lineage", {{{"name", "<b>&.exe"}}, {{"name", "setup.exe"}, {"location", "http://a/"}}}}});
    card.Set(CARDPROP_LOCATION, L"http://a/");
    card.Set(CARDPROP_ORIGINNOTE, L"<i>note");

    ASSERT_TRUE(RunJob());
    // The chain runs from the entry with the location to the file itself, with a row of its own
    // for the location in between. That row's text is a single space, hence the two spaces at its
    // end.
    EXPECT_THAT(Rows(), ElementsAre("0 0 setup.exe", "5 1  ", "1 2 &lt;b&gt;&amp;.exe"));
    EXPECT_THAT(ToUtf8(*card.Get(CARDPROP_FILEORIGINHTML)), testing::StartsWith("<li note>&lt;i&gt;note</li>"));
    EXPECT_EQ(card.Get(CARDPROP_LINEAGECOUNT), 2u);
}

TEST_F(Lineage, AFileThatHasGoneNeedsTheCachedAnswer)
{
    card.Set(CARDPROP_FILEPATH, TempPath(L"gone.exe"));
    card.Set(CARDPROP_PXWLINEAGEOBJECT, Imported<IReputationLineage>(R"([{"name": "gone.exe"}])"_json));
    EXPECT_FALSE(RunJob());

    // The lineage alone was not enough for a missing file; with the cached file object beside it
    // the job delivers.
    card.Set(CARDPROP_PXWFILEOBJECT, Imported({{"trust", 2}}));
    ASSERT_TRUE(RunJob());
    EXPECT_THAT(Rows(), ElementsAre("3 0 gone.exe"));
}

TEST_F(Lineage, ACardThatIsClosingGetsNothing)
{
    UseFile(FullReputationRecord());
    stop.Set();
    EXPECT_FALSE(RunJob());

    // Without the reset the next run would stop because of the event, and would say nothing about
    // the missing window.
    stop.Reset();
    DestroyWindow(window);
    EXPECT_FALSE(RunJob());
    EXPECT_FALSE(card.Has(CARDPROP_FILEORIGINHTML));
}
} // namespace
