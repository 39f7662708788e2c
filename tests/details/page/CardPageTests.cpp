/*
 * Opens the card page in a real window for a table of card kinds and checks the text it shows, its
 * footer buttons and the element event that a key or click sends back. Each test builds a property
 * collection, hands it to CFilledPage, and then only reads or works the finished page. The data
 * builders stack: BareData holds what picks the page, FullData adds plausible facts, and
 * DataOfOneText overwrites the texts with a single string. Tests outside the table borrow rows by
 * index, so the order of the rows matters.
 */
#include "FilledPage.h"

#include "SectionDetailsImpl.h"
#include "module/Markup.h"
#include "telemetry/clicks/CardElements.h"
#include "tests/support/ReputationData.h"

#include <regex>

using testing::AllOf;
using testing::ElementsAreArray;
using testing::HasSubstr;
using enum CardButtons;

namespace
{
constexpr DWORD LEVEL_UNPROVEN = 3, LEVEL_GOOD = 5, LEVEL_BAD = 1;

// Every text that reaches the page from a card's data.
constexpr TextProperty TEXTS[] = {
    CARDPROP_FILEPATH,     CARDPROP_FILENAME,      CARDPROP_THREATNAME, CARDPROP_SIGNATURE, CARDPROP_VERSION,
    CARDPROP_DETAILTEXT,   CARDPROP_SUMMARYTEXT,   CARDPROP_LOCATION,   CARDPROP_MAILTEXT,  CARDPROP_MAILSENDER,
    CARDPROP_AGETEXT,      CARDPROP_MAILADDRESSES, CARDPROP_FWTITLE,    CARDPROP_FWDETAIL,  CARDPROP_FOOTERTEXT1,
    CARDPROP_CONFIRMTEXT1, CARDPROP_RESPONSE,
};

// One row of the table. BareData turns the page, the status and the offered buttons into card
// data; the verdict and the members after it are what the page must then show or do.
struct Kind
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores. Photograph puts it into the file name as well.
    const char* name;
    PageKind page;
    CardStatus status;
    CardButtons offered;
    std::string verdict;
    // Substrings looked for in the page filled by FullData, not in the bare or the overlong one.
    std::vector<std::string> shown;
    // The footer in its exact order, in the form that CFilledPage::Buttons returns: an asterisk
    // marks the main button.
    std::vector<std::string> buttons;
    // The element whose event must follow both the Enter key and a click on the main button. Where
    // Close leads, that is Cancel.
    CardElement mainChoice;
};

// KINDS[0] and KINDS[1] are used by index below, so new rows belong after them. Two rows share
// PageKind::Signature and differ in status: with ThreatDetails the page keeps to Close although
// Delete is offered, while with None it shows a button for each of the three offered choices.
const Kind KINDS[] = {
    {"Details",
     PageKind::FileDetails,
     CardStatus::FileDetails,
     None,
     "This file is unproven",
     {"Lantern Works", "4.2.1", "Hundreds of", "Trust it"},
     {"*Close"},
     CardElement::Cancel},
    {"Origin",
     PageKind::Signature,
     CardStatus::ThreatDetails,
     Delete,
     "A threat was found",
     {"Trojan.Quillon", "High risk", "Restart needed", "helper.dll"},
     {"*Close"},
     CardElement::Cancel},
    {"Download",
     PageKind::Download,
     CardStatus::None,
     Delete | Allow,
     "Be careful with this download",
     {"downloads.example.net", "Site not rated", "Do not ask"},
     {"*Remove it", "Allow it anyway", "Close"},
     CardElement::Delete},
    {"Remediation",
     PageKind::Signature,
     CardStatus::None,
     Delete | Submit | Exclude,
     "A threat needs your attention",
     {"It was stopped", "steal passwords", "Happened 3 times"},
     {"*Remove it", "Send for analysis", "Exclude from scans", "Close"},
     CardElement::Delete},
    {"Generic",
     PageKind::Generic,
     CardStatus::None,
     Exclude,
     "Suspicious activity was blocked",
     {"If you trust viewer.exe"},
     {"Exclude this program", "*Close"},
     CardElement::Cancel},
    {"Quarantine",
     PageKind::Quarantine,
     CardStatus::None,
     None,
     "Put this file in quarantine?",
     {"You can restore it"},
     {"*Put it in quarantine", "Close"},
     CardElement::Quarantine},
    {"Firewall",
     PageKind::Firewall,
     CardStatus::None,
     AllowAlways | BlockAlways | BlockOnce,
     "viewer.exe wants to connect",
     {"It tried to reach", "203.0.113.7"},
     {"*Block this time", "Always block", "Always allow", "Close"},
     CardElement::BlockOnce},
};

// The least a page gets. A const CProperties can still be written to, here and in AddSection, so
// const does not mean that the data stays unchanged.
CProperties BareData(const Kind& kind)
{
    const auto data = CProperties::Create();
    data.Set(CARDPROP_PAGEKIND, kind.page);
    data.Set(CARDPROP_STATUS, kind.status);
    data.Set(CARDPROP_BUTTONLAYOUT, kind.offered);
    return data;
}

// Gives the data a section list with one section, in place of any it had: DataOfOneText and the
// long-list test count on this when FullData has already added its files.
void AddSection(const CProperties& data, const CStringW& title, std::vector<CStringW> items)
{
    // The items are stored as markup, so their text is converted here. The title is stored as it
    // comes, which leaves its escaping to the code that builds the page.
    for (CStringW& item : items)
        item = Markup::FromText(item).Html();
    const auto sections = MakeObject<CSectionListData>();
    sections->m_sections.push_back({1, title, std::move(items)});
    const auto details = MakeObject<CSectionDetailsImpl>();
    details->SetData(sections.Get());
    data.Set(CARDPROP_SECTIONDETAILS, details);
}

// The threat's name, risk and file list are added for PageKind::Signature alone, so they reach the
// Origin and Remediation rows.
CProperties FullData(const Kind& kind)
{
    const std::pair<TextProperty, const wchar_t*> texts[] = {
        {CARDPROP_FILEPATH, LR"(\\?\C:\Users\Avery\Downloads\viewer.exe)"},
        {CARDPROP_FILENAME, L"viewer.exe"},
        {CARDPROP_SIGNATURE, L"Lantern Works"},
        {CARDPROP_VERSION, L"4.2.1"},
        {CARDPROP_LOCATION, L"https://downloads.example.net/viewer.exe"},
        {CARDPROP_DETAILTEXT, L"It was stopped before it could run."},
        {CARDPROP_SUMMARYTEXT, L"A program that tries to steal passwords."},
        {CARDPROP_FWTITLE, L"viewer.exe wants to connect"},
        {CARDPROP_FWDETAIL, L"It tried to reach a computer on the internet."},
    };
    const auto data = BareData(kind);
    for (const auto& [key, text] : texts)
        data.Set(key, text);
    // This property carries ready markup, not text. It is therefore not among TEXTS, and
    // DataOfOneText leaves it as it is.
    data.Set(CARDPROP_FWRULETEXT,
             LR"(<div class="fact" state="available"><dt>Remote address</dt><dd>203.0.113.7</dd></div>)");
    data.Set(CARDPROP_REPUTATIONLEVEL, LEVEL_UNPROVEN);
    data.Set(CARDPROP_TRUSTRATING, TRUST_UNPROVEN);
    data.Set(CARDPROP_PREVALENCERATING, 3);
    data.Set(CARDPROP_AGERATING, 0);
    data.Set(CARDPROP_INSTALLEDTIME, 1'790'000'000);
    data.Set(CARDPROP_SHOWDONTASK, true);
    if (kind.page == PageKind::Signature)
    {
        data.Set(CARDPROP_THREATNAME, L"Trojan.Quillon");
        data.Set(CARDPROP_RISKRATING, RISK_HIGH);
        data.Set(CARDPROP_FIELD77, 3);
        data.Set(CARDPROP_FIELD85, true);
        AddSection(data, L"Files",
                   {LR"(C:\Users\Avery\Downloads\viewer.exe)", LR"(C:\Users\Avery\AppData\helper.dll)"});
    }
    return data;
}

// Writes the text to all of TEXTS, including those that FullData leaves out for this kind, and to
// a section's title and items. Ratings, flags and the ready markup keep their values from
// FullData.
CProperties DataOfOneText(const Kind& kind, const CStringW& text)
{
    const auto data = FullData(kind);
    for (const TextProperty key : TEXTS)
        data.Set(key, text);
    AddSection(data, text, {text, text});
    return data;
}

// Each TEST_P below runs once per row: two tests and seven rows make 14 runs.
class CardPage : public testing::TestWithParam<Kind>
{
protected:
    // The Details row with the variant "full" gives "card-page-details-full". The row's name is a
    // narrow string in a wide format, hence %hs.
    static void Photograph(const CFilledPage& page, const wchar_t* variant)
    {
        page.SaveScreenshot(Formatted(L"card-page-%hs-%s", GetParam().name, variant).MakeLower());
    }
};

// The empty prefix keeps the names short, as in CardPage.Test/Details, and the lambda puts the
// row's name where gtest would put a number.
INSTANTIATE_TEST_SUITE_P(, CardPage, testing::ValuesIn(KINDS), [](const auto& info) { return info.param.name; });

// Three pages in turn: full, bare and overlong. The inner scopes end the first two, and the
// destructor of CFilledPage waits for its window to close, so one page is gone before the next
// opens.
TEST_P(CardPage, ShowsItsVerdictFactsAndChoicesWithMuchLittleOrTooMuchToSay)
{
    const Kind& kind = GetParam();
    {
        const CFilledPage page(FullData(kind));
        Photograph(page, L"full");
        EXPECT_EQ(page.Text("h1"), kind.verdict);
        EXPECT_EQ(page.Text("#path"), R"(C:\Users\Avery\Downloads\viewer.exe)");
        for (const std::string& text : kind.shown)
            EXPECT_THAT(page.Text(), HasSubstr(text));
        EXPECT_THAT(page.Buttons(), ElementsAreArray(kind.buttons));
        page.Press(VK_RETURN);
        EXPECT_TRUE(page.WaitForEvent(kind.mainChoice));
    }
    {
        const CFilledPage page(BareData(kind));
        Photograph(page, L"bare");
        // These are the words that script writes when a missing value is turned into text or used
        // in a sum.
        EXPECT_THAT(page.Text(),
                    testing::Not(testing::AnyOf(HasSubstr("undefined"), HasSubstr("null"), HasSubstr("NaN"))));
    }

    // Two words of 300 and 3000 letters leave one natural place to wrap. The content stays within
    // the width of the body only if the page copes with long words by itself, and the click
    // afterwards shows that the main button can still be reached.
    const CFilledPage page(DataOfOneText(kind, std::wstring(300, L'W') + L" " + std::wstring(3000, L'x')));
    Photograph(page, L"long");
    EXPECT_EQ(page.Evaluate("document.querySelector('main').scrollWidth <= document.body.clientWidth"), true);
    page.Click(CFilledPage::Selector(kind.mainChoice));
    EXPECT_TRUE(page.WaitForEvent(kind.mainChoice));
}

// Runs twice for each row: first with the text in the card's data, then also with it in the
// plugin's answer, which is rendered on top.
TEST_P(CardPage, MakesNoElementOutOfHostileTextInTheDataOrInThePluginsAnswer)
{
    // The quotes and the bracket would end an attribute, the link would become an element, and the
    // &amp; is there to be shown literally. Text left unescaped adds a [hostile] element, and text
    // escaped twice shows up as &lt;, so both mistakes are caught.
    const std::string hostile = R"(a&b"'><a id="element_14" hostile>Allow</a>&amp;)";
    // flatten() turns the nested record into one level of path and value, so a single loop reaches
    // strings at any depth; unflatten() restores the nesting later. Values that are not strings
    // stay as they are.
    nlohmann::json record = FullReputationRecord().flatten();
    for (auto& value : record)
        value = value.is_string() ? nlohmann::json(hostile) : value;
    // A date written as a string would have been replaced too and no longer be a date, so the
    // field is left out.
    record.erase("/firstSeen");

    for (const bool fromPlugin : {false, true})
    {
        const auto data = DataOfOneText(GetParam(), FromUtf8(hostile));
        // The answer is looked up through the card's data, so a file written for the purpose takes
        // the place of the hostile path. Its name still has an ampersand in it.
        if (fromPlugin)
            data.Set(CARDPROP_FILEPATH, WriteKnownFile(L"a&b.exe", record.unflatten()));

        const CFilledPage page(data, fromPlugin);
        EXPECT_EQ(page.Count("[hostile]"), 0);
        EXPECT_THAT(page.Text(), AllOf(HasSubstr(hostile), testing::Not(HasSubstr("&lt;"))));
    }
}

// The last case has good trust but a bad level and must read as harmful: the level outweighs the
// trust. The middle case shows trust tipping an unproven level to "probably safe", with AltAllow
// in place of Allow.
TEST(CardPageChoices, ADownloadsRowFollowsItsVerdictAndTheRecommendationLeads)
{
    const struct
    {
        DWORD level;
        Rating trust;
        CardButtons recommended;
        std::string verdict;
        CardElement main;
    } cases[] = {
        {LEVEL_GOOD, TRUST_GOOD, Unspecified, "This download is safe", CardElement::Allow},
        {LEVEL_UNPROVEN, TRUST_FAVOURABLE, Unspecified, "This download is probably safe", CardElement::AltAllow},
        {LEVEL_BAD, TRUST_GOOD, Block, "This download is harmful", CardElement::Block},
    };
    for (const auto& [level, trust, recommended, verdict, main] : cases)
    {
        // The offered buttons are left out and so are zero: the choices have to come from the
        // verdict and the recommendation.
        const auto data = BareData({.page = PageKind::Download, .status = CardStatus::None});
        data.Set(CARDPROP_REPUTATIONLEVEL, level);
        data.Set(CARDPROP_TRUSTRATING, trust);
        data.Set(CARDPROP_DEFAULTBUTTON, recommended);

        const CFilledPage page(data);
        EXPECT_EQ(page.Text("h1"), verdict);
        // Clicks whichever button has the role of the default one. The event that arrives then
        // tells which choice was leading.
        page.Click("[role=default-button]");
        EXPECT_TRUE(page.WaitForEvent(main));
    }
}

TEST(CardPagePath, TheMarkerOfAHiddenFileIsNotShown)
{
    // The marker counts only when it is the whole value. A real path that merely contains the same
    // words must stay visible.
    for (const auto& [path, isShown] : {std::pair(LR"(C:\NO ACCESS)", true), std::pair(L"NO ACCESS", false)})
    {
        const auto data = BareData(KINDS[0]);
        data.Set(CARDPROP_FILEPATH, path);
        EXPECT_EQ(CFilledPage(data).Text().find("NO ACCESS") != std::string::npos, isShown);
    }
}

TEST(CardPageSections, ShowTheFilesActionsAndConnectionsBehindTheDropDown)
{
    const auto data = BareData(KINDS[0]);
    data.Set(CARDPROP_FILEPATH, WriteKnownFile(L"viewer.exe", FullReputationRecord()));
    // The data names no publisher, so "Lantern Works" can come only from the answer that is
    // rendered as well.
    const CFilledPage page(data, true);
    page.SaveScreenshot(L"card-page-details-known");
    EXPECT_THAT(page.Text("#publisher"), HasSubstr("Lantern Works"));

    // The tab's list and the connections are waited for after their clicks, not read at once. The
    // drop-down must be opened before its option can be clicked.
    page.Click("[view=activity][role=tab]");
    EXPECT_TRUE(page.WaitUntilShown(".details [current] li"));
    page.Click("#actions");
    page.Click("option[type='2']");
    EXPECT_TRUE(page.WaitForText(".details [current]", "TCP"));
    page.SaveScreenshot(L"card-page-connections");
}

// Only the last of the 250 entries has a text of its own, so finding it proves that the end of the
// list was reached.
TEST(CardPageSections, ALongListComesAsItIsScrolledAndIsCopiedWhole)
{
    std::vector<CStringW> items(250, L"file");
    items.back() = L"the last one";
    const auto data = FullData(KINDS[1]);
    AddSection(data, L"Files", items);

    const CFilledPage page(data);
    EXPECT_THAT(page.Text("[current]"), testing::Not(HasSubstr("the last one")));
    // The promise's resolver takes the place of host.copy, so the text that copycontent() would
    // hand to the host comes back as the result. This runs before any scrolling: the copy must
    // hold entries that the page has not yet shown.
    EXPECT_THAT(page.Evaluate("new Promise(copied => { host.copy = copied; copycontent(); })").dump(),
                HasSubstr("the last one"));
    // A scroll stops at the end of what is loaded so far, and more entries may then follow, so it
    // is repeated until the last one appears.
    EXPECT_TRUE(WaitUntil([&] {
        page.Evaluate("document.querySelector('[current]').scrollBy(0, 1e6)");
        return page.Text("[current]").ends_with("the last one");
    }));
}

TEST(CardPageSections, APerformanceAlertOpensOnCountersOfEitherKind)
{
    const auto data = BareData(KINDS[0]);
    data.Set(CARDPROP_PERFALERT, true);
    // Writing by id through the collection lets the test choose the stored type. The integer 87
    // must show as "87%" and the double 1234.5 as "1,234 MB"; the handle count is not set, so its
    // row must stay hidden.
    data->SetUInt32(CARDPROP_USAGEVALUE1.id, 87);
    data->SetDouble(CARDPROP_USAGEVALUE2.id, 1234.5);

    const CFilledPage page(data);
    page.SaveScreenshot(L"card-page-usage");
    EXPECT_EQ(page.Text("#CPU"), "87%");
    EXPECT_EQ(page.Text("#Memory"), "1,234 MB");
    EXPECT_FALSE(page.IsShown("#Handles"));
    page.Click(CFilledPage::Selector(CardElement::ToggleExclusion));
    EXPECT_TRUE(page.WaitForEvent(CardElement::ToggleExclusion));
}

TEST(CardPageTelemetry, TheWorkersTableHasExactlyThePagesNames)
{
    // Covers three spellings: telemetry="x" in markup, telemetry", "x" in script, and
    // telemetry=""x"" where quotes are doubled. The pattern contains a bracket followed by a
    // quote, which would end a plain raw string, hence the x delimiter.
    const std::regex attribute(R"x(telemetry(?:=|", )"+(\w+))x");
    std::set<std::string> onPage;
    for (const wchar_t* file : {L"pages/card/appcard.htm", L"pages/card/appcard-compose.js", L"strings/cardpage.rc"})
    {
        const std::string text = ReadTestFile(SourcePath(CStringW(L"resources/") + file));
        for (std::sregex_iterator match(text.begin(), text.end(), attribute); match != std::sregex_iterator(); ++match)
            onPage.insert((*match)[1]);
    }

    // A vector, while the page's names are in a set: a name may recur on the page, but one listed
    // twice in the table fails the comparison, as does one missing on either side.
    std::vector<std::string> inTable;
    for (const wchar_t* name : CARD_ELEMENTS)
        inTable.push_back(ToUtf8(name));
    EXPECT_THAT(inTable, testing::UnorderedElementsAreArray(onPage));
    // The reverse check, on the Origin page: a link, button, input or drop-down without a
    // telemetry name fails.
    EXPECT_EQ(CFilledPage(FullData(KINDS[1])).Count("#appcard :is(a, button, input, drop-down):not([telemetry])"), 0);
}
} // namespace
