/*
 * Checks how the items and chains of a threat become rows in the titled sections of a card, and
 * which card properties they set. Most tests describe a threat in JSON, pass it to UseThreat, call
 * Build and read the rows back with RowsOf or Sections. They cover the action text of each row,
 * its label and section, the removal of duplicates, large lists, and the escaping of text from
 * outside. Several tests build more than one card in turn, so they rely on nothing being carried
 * over from the card before.
 */
#include "ThreatFixture.h"

namespace
{
using ThreatItems = CThreatFixture;

TEST_F(ThreatItems, EachItemSaysWhatWasDoneAboutIt)
{
    // The threat's state, the item's state and action, and the text.
    const std::tuple<int, int, int, UINT> cases[] = {
        {4, 3, 0, IDS_ACTION_EXCLUDED},         {5, 3, 0, IDS_ACTION_IGNORED},
        {6, 1019, 0, IDS_ACTION_BLOCKED},       {0, 5, 1, IDS_ACTION_NONE},
        {0, 1, 0, IDS_ACTION_RESOLVED},         {1, 1, 0, IDS_ACTION_NOT_REMOVED},
        {0, 2, 0, IDS_ACTION_NOT_FOUND},        {3, 4, 0, IDS_ACTION_RESOLVED},
        {3, 1006, 1, IDS_ACTION_ACCESS_DENIED}, {3, 1019, 0, IDS_ACTION_IN_USE},
        {3, 1024, 0, IDS_ACTION_PROTECTED},     {0, 3, 1, IDS_ACTION_REPAIRED},
        {0, 999, 9, IDS_ACTION_REPAIRED},       {0, 3, 6, IDS_ACTION_STOPPED},
        {0, 3, 8, IDS_ACTION_STOPPED},          {0, 3, 5, IDS_ACTION_REMOVED},
        {3, 1000, 9, IDS_ACTION_NOT_REPAIRED},  {3, 1001, 7, IDS_ACTION_NOT_STOPPED},
        {3, 1000, 0, IDS_ACTION_NOT_REMOVED},   {1001, 1000, 0, IDS_ACTION_NEEDS_TOOL},
    };
    const auto rowsOf = [&](const Json& item, const Json& members) {
        Json threat = {{"type", "standard"}, {"items", Json::array({item})}};
        // The update replaces members of the same name, so a caller can add a state to the threat
        // or override its type.
        threat.update(members);
        UseThreat(threat);
        Build();
        return RowsOf(IDS_SECTION_OTHER);
    };
    for (const auto& [threat, state, action, text] : cases)
    {
        // An item of this category without a path has nothing else to show, so the whole row is
        // the action text and can be compared exactly.
        EXPECT_EQ(rowsOf({{"category", 2012}, {"state", state}, {"action", action}}, {{"state", threat}}),
                  Rows{Action(text)})
            << threat << ' ' << state << ' ' << action;
    }
    const Json pending = {{"category", 2012}, {"state", "pending"}};
    EXPECT_EQ(rowsOf(pending, {{"state", 0}, {"needsRestart", true}}), Rows{Action(IDS_ACTION_NEEDS_RESTART)});
    // Without a threat state or a restart, a pending item has no action text, but the row keeps
    // its empty element.
    EXPECT_EQ(rowsOf(pending, Json::object()), Rows{L"<div ThreatAction></div>"});
}

TEST_F(ThreatItems, ItemsAreLabelledAndFiledOnceUnderTheirSections)
{
    ActAsStandardUser();
    Json items = R"([
        {"category": "service", "kind": "service", "path": "s.sys", "detail": "Mole", "moreValues": 2},
        {"category": "process", "path": "C:\\A.exe"},
        {"category": "process", "path": "c:\\a.EXE"},
        {"category": "process", "path": "gone", "state": "notFound", "moreValues": 0},
        {"category": "registryEntry", "kind": "shortcut", "path": "k", "moreValues": 0},
        {"category": "file", "path": "secret"}])"_json;
    // The constant cannot be written inside the raw string, so it is added afterwards. It goes to
    // the last item, so the "secret" file has to stay at the end of the list.
    items.back()["access"] = SDDL_UNREADABLE;
    UseThreat(Standard(items));
    Build();

    const auto row = [](const wchar_t* label, const CStringW& path, const wchar_t* detail = L"") {
        return Formatted(LR"(%s: <span class="validatePath" targetPath>%s</span>%s)", label, path, detail) +
               Action(IDS_ACTION_NONE);
    };
    // Six items give four rows in all. The two spellings of A.exe count as one, keeping the first
    // spelling, and the process that was not found is left out. The file's row comes before the
    // process's although its item is last, and its path is replaced by the hidden text.
    EXPECT_EQ(RowsOf(IDS_SECTION_FILES),
              (Rows{row(L"File", Text(IDS_ITEM_HIDDEN)), row(L"Running program", LR"(C:\<B>A.exe</B>)")}));
    // The category decides the section and the kind decides the label: a registry entry of kind
    // shortcut is filed under Registry but labelled Shortcut. A moreValues of 0 reads as one
    // value, and 2 as several.
    EXPECT_EQ(RowsOf(IDS_SECTION_REGISTRY), Rows{row(L"Shortcut", L"<B>k</B>", L", with one value")});
    EXPECT_EQ(RowsOf(IDS_SECTION_OTHER),
              Rows{row(L"Service", L"<B>s.sys</B>", L", starts as Mole, with several values")});

    using testing::Field;
    EXPECT_THAT(Sections(),
                testing::ElementsAre(Field(&DetailSection::title, L"Files"), Field(&DetailSection::title, L"Registry"),
                                     Field(&DetailSection::title, L"Other activity")));
    EXPECT_THAT(Sections(), testing::Each(Field(&DetailSection::number, 0u))) << "an owner goes by title and place";
    EXPECT_EQ(card.Get(CARDPROP_RUNTIMEFLAG), true);
    EXPECT_EQ(card.Get(CARDPROP_ISSTARTUP), true);
}

TEST_F(ThreatItems, OnlyCookiesAloneMakeACookieThreat)
{
    Json items = R"([{"category": "cookie", "path": "ads.example"}])"_json;
    UseThreat(Standard(items));
    Build();
    EXPECT_EQ(card.Get(CARDPROP_THREATTYPE), 2);
    EXPECT_EQ(card.Get(CARDPROP_ORIGINNOTE), Text(IDS_ORIGIN_COOKIES));

    // The cookie stays in the list, so the second card has a mixture. One item of another category
    // is enough to drop both the type and the origin note.
    items.push_back({{"category", "browserSetting"}});
    UseThreat(Standard(items));
    Build();
    EXPECT_FALSE(card.Has(CARDPROP_THREATTYPE) || card.Has(CARDPROP_ORIGINNOTE) || card.Has(CARDPROP_ISSTARTUP) ||
                 card.Has(CARDPROP_RUNTIMEFLAG));
}

TEST_F(ThreatItems, AChainIsOneRowThatEndsWithItsOutcome)
{
    ActAsStandardUser();
    const CStringW chain = L"<B>a</B> inside b inside c";
    // With chainAction "none" the threat's state decides: 2 gives no action, 3 gives not removed.
    // Without an action or a state the outcome is unknown. An access text of "?" hides the whole
    // chain, and contents that repeat the outer paths add no second row.
    const std::pair<const char*, CStringW> cases[] = {
        {R"({"type": "archive"})", chain + Action(IDS_CHAIN_OUTCOME_UNKNOWN)},
        {R"({"type": "archive", "chainAction": "none", "state": 2})", chain + Action(IDS_ACTION_NONE)},
        {R"({"type": "archive", "chainAction": "none", "state": 3})", chain + Action(IDS_ACTION_NOT_REMOVED)},
        {R"({"type": "archive", "chainAction": "removed"})", chain + Action(IDS_CHAIN_REMOVED)},
        {R"({"type": "archive", "access": "?"})", Text(IDS_ITEM_HIDDEN)},
        {R"({"type": "container", "state": 1000, "contents": [{"paths": ["a", "b", "c"]}]})",
         chain + Action(IDS_CHAIN_PARTLY_RESOLVED)},
        {R"({"type": "mailbox", "state": 5})", chain},
        {R"({"type": "mailAttachment", "chainAction": "removed"})", chain + Text(IDS_CHAIN_IN_MAIL)},
    };
    for (const auto& [members, row] : cases)
    {
        Json threat = Json::parse(members);
        threat["paths"] = {"a", "b", "c"};
        UseThreat(threat);
        Build();
        EXPECT_EQ(RowsOf(IDS_SECTION_FILES), Rows{row}) << members;
    }
    // These checks see the card of the last case, the mail attachment, so that case must stay last
    // for the origin note to hold. Paths run from the innermost object to the outermost: "a" gives
    // the display name and "c" the file path.
    EXPECT_EQ(card.Get(CARDPROP_DISPLAYNAME), L"a");
    EXPECT_EQ(card.Get(CARDPROP_FILEPATH), L"c");
    EXPECT_EQ(card.Get(CARDPROP_ORIGINNOTE), Text(IDS_ORIGIN_MAIL));

    UseThreat({{"type", "masterBootRecord"}, {"bootDrive", "0"}, {"chainAction", "repaired"}});
    Build();
    EXPECT_EQ(RowsOf(IDS_SECTION_OTHER), Rows{L"Master boot record of drive 0" + Action(IDS_CHAIN_REPAIRED)});
}

TEST_F(ThreatItems, ThousandsOfItemsAreAllListed)
{
    constexpr size_t COUNT = 20'000;
    ActAsStandardUser();
    Json items = Json::array();
    // The bound is inclusive, so 20,001 items are made. The last has index 20,000, whose remainder
    // is 0, and repeats the first path, which leaves 20,000 rows.
    for (size_t index = 0; index <= COUNT; ++index)
        items.push_back({{"category", "file"}, {"path", std::to_string(index % COUNT)}});
    UseThreat(Standard(items));
    Build();
    EXPECT_EQ(RowsOf(IDS_SECTION_FILES).size(), COUNT);
}

TEST_F(ThreatItems, NoTextOfAThreatOrAnEventBecomesMarkup)
{
    // Each @ becomes a path with markup in its folder and in its name.
    const std::tuple<DetectionType, CardKind, const wchar_t*, size_t> cases[] = {
        {DetectionType::Signature, CardKind::Signature,
         LR"({"type": "standard", "state": 0, "items": [{"category": "service", "kind": "service", "path": @, "detail": @}]})",
         2},
        {DetectionType::Signature, CardKind::Signature, LR"({"type": "archive", "paths": [@, @]})", 2},
        {DetectionType::Signature, CardKind::Signature, LR"({"type": "bootRecord", "bootDrive": @})", 1},
        {DetectionType::SourceRecord, CardKind::Signature, LR"({"path": @})", 1},
        {DetectionType::BehaviouralFile, CardKind::Behavioural,
         LR"({"program": {}, "related": [{"name": @, "file": {"path": @}}, {"name": @}]})", 3},
        {DetectionType::BehaviouralFile, CardKind::Behavioural,
         LR"({"program": {}, "related": [{"file": {"path": @}}]})", 1},
        {DetectionType::BehaviouralFile, CardKind::Behavioural, LR"({"program": {"events": [
            {"type": 1, "category": 1, "detail": "path", "path": @, "nextPath": @, "process": @},
            {"type": 1, "category": 1, "detail": "provider", "location": @, "valueName": @, "providerPath": @, "protocol": @},
            {"type": 1, "category": 1, "detail": "addOn", "location": @, "addOnId": @, "addOnPath": @},
            {"type": 1, "category": 1, "detail": "target", "targetPath": @}]}})",
         11},
    };
    for (const auto& [type, kind, pattern, count] : cases)
    {
        CStringW json = pattern;
        // The replacement brings its own quotes, so each @ becomes a whole JSON string, in which
        // the double backslash stands for one. The %s%1 would be altered if the text were ever
        // used as a format string, and the count below would then fall short.
        json.Replace(L"@", LR"("<img src=x>%s%1\\<img src=y>&")");
        UseThreat(Json::parse(ToUtf8(json)), type);
        Build(kind);

        CStringW markup;
        for (const DetailSection& section : Sections())
        {
            for (const CStringW& row : section.items)
                markup += row;
        }
        EXPECT_EQ(markup.Find(L"<img"), -1) << ToUtf8(markup);
        // Replace returns how many matches it found. The part before the backslash is counted here
        // and the part after it on the next line, so losing either the folder or the name is
        // noticed.
        EXPECT_EQ(markup.Replace(L"&lt;img src=x&gt;%s%1", L""), static_cast<int>(count)) << ToUtf8(json);
        EXPECT_EQ(markup.Replace(L"&lt;img src=y&gt;&amp;", L""), static_cast<int>(count)) << ToUtf8(json);
    }
}
} // namespace
