/*
 * Checks what the threat cards show when strings are blank or altered in the first resource
 * module. A test copies the installed texts with its changes, points CF_MUIDIR at the copy and
 * only then loads the resource modules. It then fills a card with UseThreat, runs the helper and
 * reads the card's properties back. With the installed texts listed behind, Text still finds a
 * blanked string, so a gap on the card shows that the helper asked the first module alone. Without
 * them the string is missing for every lookup.
 */
#include "ThreatFixture.h"
#include "strings/EventStrings.h"

#include <cf/Paths.h>

#include <map>
#include <set>

namespace
{
// Writes a copy of the installation's texts in which the given strings are empty.
// A copy of the library's texts in which some strings read otherwise, or are empty.
void CopyTextsWith(const CStringW& copy, const std::map<UINT, CStringW>& changes)
{
    // Windows keeps strings in blocks of 16, and a block can only be replaced whole. String 35,
    // for example, lies in block 35 / 16 = 2, which holds 32 to 47 and is stored under the
    // resource name 3.
    constexpr UINT BLOCK = 16;
    const CStringW original = StagePath(LR"(MUI\en-US\uiTocsin.loc)");
    cf::CResourceDll texts;
    ASSERT_TRUE(CopyFileW(original, copy, FALSE) && texts.Load(original));

    // FALSE keeps the resources that are already in the copy, so blocks without a change stay as
    // they are.
    const HANDLE update = BeginUpdateResourceW(copy, FALSE);
    ASSERT_TRUE(update);
    // A set, because several changed strings may share a block, which is then written once with
    // all of its changes.
    std::set<UINT> blocks;
    for (const UINT id : changes | std::views::keys)
        blocks.insert(id / BLOCK);
    for (const UINT block : blocks)
    {
        std::vector<wchar_t> entries;
        for (UINT id = block * BLOCK; id < (block + 1) * BLOCK; ++id)
        {
            const auto change = changes.find(id);
            // Unchanged neighbours are read from the original, or rewriting the block would lose
            // them. An id without a string gets an empty entry, which keeps the later ones in
            // their places.
            const CStringW text = change != changes.end() ? change->second : texts.GetString(id).value_or(L"");
            // An entry is its length followed by its characters, without a terminator. An empty
            // string is thus a single zero, which Windows treats as no string at all.
            entries.push_back(static_cast<wchar_t>(text.GetLength()));
            entries.insert(entries.end(), text.View().begin(), text.View().end());
        }
        // The language is part of a resource's identity: under another one, the block would be
        // added beside the old block instead of replacing it.
        ASSERT_TRUE(UpdateResourceW(update, RT_STRING, MAKEINTRESOURCEW(block + 1),
                                    MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), entries.data(),
                                    static_cast<DWORD>(entries.size() * sizeof(wchar_t))));
    }
    // The copy is changed only here; TRUE would discard the updates.
    ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
}

// The library's texts, with some strings missing, are the first module of the search list. The installation's own
// texts may stand behind them, where the usual lookup finds every string.
class ThreatTexts : public CThreatFixture
{
protected:
    // Keeps the base class from loading the modules before CF_MUIDIR names the altered copy.
    // LoadTextsWith loads them instead, so each test has to call it or LoadTextsWithout first.
    void SetUp() override {}

    void LoadTextsWithout(const std::set<UINT>& blanks, bool withInstalledBehind)
    {
        std::map<UINT, CStringW> changes;
        for (const UINT id : blanks)
            changes.emplace(id, CStringW());
        LoadTextsWith(changes, withInstalledBehind);
    }

    void LoadTextsWith(const std::map<UINT, CStringW>& changes, bool withInstalledBehind)
    {
        CreateDirectoryW(TempPath(L"MUI"), nullptr);
        ASSERT_NO_FATAL_FAILURE(CopyTextsWith(TempPath(LR"(MUI\uiTocsin.loc)"), changes));
        SetEnvironmentVariableW(L"CF_MUIDIR", TempPath(L"MUI"));
        LoadResourceModules();
        if (withInstalledBehind)
            installed.emplace(UniqueModule(
                LoadLibraryExW(StagePath(LR"(MUI\en-US\uiTocsin.loc)"), nullptr, LOAD_LIBRARY_AS_DATAFILE)));
    }

    // Kept in the fixture so that the module stays listed for the rest of the test.
    std::optional<CListedResourceModule> installed;
};

TEST_F(ThreatTexts, SomeAreTakenFromTheFirstResourceModuleAlone)
{
    CTraceCapture traces;
    ASSERT_NO_FATAL_FAILURE(LoadTextsWithout(
        {IDS_ACTION_NONE, IDS_ACTION_OBSERVED, IDS_CHAIN_IN_MAIL, IDS_CONTAINER_THREATS, IDS_ENTRY_OPTIONS,
         IDS_ENTRY_OPTIONS_TIP, IDS_ENTRY_RESTORE, IDS_ENTRY_RESTORE_TIP, IDS_STATUS_PROGRAM_STOPPED,
         IDS_CATEGORY_LABEL, IDS_CATEGORY_REPUTATION, IDS_ADVICE_SCAN, IDS_EVENT_STARTED_HIDDEN},
        true));
    // Shows that the usual lookup reaches the installed texts, without which the gaps below would
    // prove nothing.
    ASSERT_NE(Text(IDS_ACTION_NONE), L"");
    ASSERT_NE(Text(IDS_EVENT_STARTED_HIDDEN), L"");

    // An event's note and the name of its type are left out, and the rest comes from behind.
    UseThreat(R"({"program": {"events": [{"type": 1, "category": 9, "detail": 0},
                                         {"type": 2, "category": 9, "detail": 0, "process": "p"}]}})"_json,
              DetectionType::BehaviouralFile);
    Build(CardKind::Behavioural);
    EXPECT_EQ(RowsOf(IDS_SECTION_OTHER), (Rows{L"Started a program", L"(by p)"}));
    traces.Stop();
    EXPECT_THAT(traces.Text(),
                testing::HasSubstr("Failed to load string id=" + std::to_string(IDS_EVENT_STARTED_HIDDEN)));
    // Blank in the first module too, but this status falls back on the installed text.
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), Text(IDS_STATUS_PROGRAM_STOPPED));

    UseThreat(R"({"items": [{"event": {"type": 60, "category": 2, "detail": 0}}]})"_json,
              DetectionType::BehaviouralRisk);
    Build(CardKind::Behavioural);
    EXPECT_EQ(RowsOf(IDS_SECTION_NETWORK), Rows{L"Opened a network connection"});

    // A mail's chain says nothing of where it was.
    UseThreat(R"({"type": "mailAttachment", "paths": ["a", "b"]})"_json);
    Build();
    // The paths run from the inside out: the first lies in the second.
    EXPECT_EQ(RowsOf(IDS_SECTION_FILES), Rows{L"<B>a</B> inside b"});

    // A category is named without its label, with or without a source, and a bad reputation without its text. The
    // status of a threat with a source gives no advice.
    UseThreat(R"({"category": 2})"_json);
    Build();
    EXPECT_EQ(card.Get(CARDPROP_CATEGORYTEXT), L"A program that seems useful but does harm in secret.");
    UseThreat(R"({"flags": "reputation"})"_json);
    Build();
    EXPECT_EQ(card.Get(CARDPROP_CATEGORYTEXT), L"");
    UseThreat(R"({"path": "C:\\a.exe", "category": 3})"_json, DetectionType::SourceRecord);
    Build();
    EXPECT_EQ(card.Get(CARDPROP_CATEGORYTEXT), L"A program that spreads to other computers by itself.");
    // The line break stays although no advice follows it.
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), L"The Worm threat was removed.\r\n");

    // The entry of a container cannot be named.
    UseThreat(R"({"type": "container", "name": "C:\\all.zip"})"_json);
    EXPECT_EQ(CRichInfectionHelper(card).BuildRichInfectionDetails(), E_FAIL);
    EXPECT_FALSE(card.Has(CARDPROP_DISPLAYNAME));

    // This card has no threat record, so it is made by hand instead of by UseThreat.
    card = CProperties::Create();
    card.Set(CARDPROP_DETECTIONTYPE, DetectionType::SuspiciousActivity);
    card.Set(CARDPROP_PRESETPAGESTYLE, CardButtons::RestoreAndExclude);
    EXPECT_OK(CRichInfectionHelper(card).BuildRichInfectionDetails());
    for (const TextProperty key :
         {CARDPROP_PAGESTYLETEXT1, CARDPROP_PAGESTYLETEXT2, CARDPROP_PAGESTYLETEXT3, CARDPROP_PAGESTYLETEXT4})
        EXPECT_EQ(card.Get(key), L"") << key.id;
}

TEST_F(ThreatTexts, AThreatWithASourceHasNoStatusWithoutItsTemplate)
{
    ASSERT_NO_FATAL_FAILURE(LoadTextsWithout({IDS_STATUS_SOURCE}, true));
    ASSERT_NE(Text(IDS_STATUS_SOURCE), L"");

    UseThreat(R"({"path": "C:\\a.exe", "category": 3})"_json, DetectionType::SourceRecord);
    // The missing template costs the card its status only; the build still succeeds.
    EXPECT_TRUE(Build());
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), L"");
}

TEST_F(ThreatTexts, AnEntryWhoseSentenceIsMissingNamesTheBareFile)
{
    // Nothing stands behind the copy here, so Text itself comes back empty for these strings.
    ASSERT_NO_FATAL_FAILURE(LoadTextsWithout({IDS_ENTRY_REMOVED, IDS_ENTRY_NOT_REMOVED, IDS_ENTRY_SUSPECTED}, false));
    ASSERT_EQ(Text(IDS_ENTRY_REMOVED), L"");

    for (const char* members : {R"({"state": 1})", R"({"state": 4})", R"({"flags": "heuristic"})"})
    {
        Json threat = R"({"name": "Mole", "file": {"path": "C:\\a.exe"}})"_json;
        // Adds the case's members to the common threat, so that each case calls for another of the
        // three sentences.
        threat.merge_patch(Json::parse(members));
        UseThreat(threat);
        EXPECT_OK(CRichInfectionHelper(card).BuildRichInfectionDetails());
        EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"a.exe") << members;
    }
}

// The sentence for a file blocked by its reputation alone names no file, and is no template.
TEST_F(ThreatTexts, AnEntryOfAFileBlockedForItsReputationIsItsSentenceAlone)
{
    // The percent sign is the point: used as a format, the text would have "% b" read as a
    // conversion and come out changed.
    ASSERT_NO_FATAL_FAILURE(LoadTextsWith({{IDS_ENTRY_BLOCKED, L"A 100% bad file was blocked."}}, false));
    UseThreat(R"({"name": "Mole", "file": {"path": "C:\\a.exe"}, "state": 1, "flags": "reputation"})"_json);
    EXPECT_OK(CRichInfectionHelper(card).BuildRichInfectionDetails());
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"A 100% bad file was blocked.");
}

TEST_F(ThreatTexts, AnItemThatTheUserMayNotReadIsLeftOutWithoutItsText)
{
    ASSERT_NO_FATAL_FAILURE(LoadTextsWithout({IDS_ITEM_HIDDEN}, false));
    ActAsStandardUser();
    Json items = R"([{"category": "file", "path": "secret"}, {"category": "file", "path": "C:\\b.exe"}])"_json;
    items.front()["access"] = SDDL_UNREADABLE;
    UseThreat(Standard(items));
    Build();
    // One row for two items: the unreadable one leaves no empty row in its place.
    EXPECT_EQ(RowsOf(IDS_SECTION_FILES).size(), 1u);
}

TEST_F(ThreatTexts, ABehaviouralCardWithoutItsStatusKeepsTheProducersOwn)
{
    ASSERT_NO_FATAL_FAILURE(LoadTextsWithout({IDS_STATUS_RISKY_BEHAVIOUR, IDS_STATUS_PROGRAM_STOPPED}, false));
    ASSERT_EQ(Text(IDS_STATUS_PROGRAM_STOPPED), L"");

    // One case for each of the two blanked statuses.
    const std::pair<DetectionType, const char*> cases[] = {
        {DetectionType::BehaviouralRisk, R"({"name": "Risk"})"},
        {DetectionType::BehaviouralFile, R"({"program": {"path": "C:\\p.exe"}, "needsRestart": false})"},
    };
    for (const auto& [type, threat] : cases)
    {
        UseThreat(Json::parse(threat), type);
        // Set after UseThreat, which starts a new card, and before Build, which would overwrite it
        // if it had a status of its own.
        card.Set(CARDPROP_STATUSTEXT, L"Stopped, says its producer");
        Build(CardKind::Behavioural);
        EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), L"Stopped, says its producer") << threat;
    }
}

TEST_F(ThreatTexts, AMissingLabelOrTemplateGivesWayToTheTextWithout)
{
    ActAsStandardUser();
    ASSERT_NO_FATAL_FAILURE(
        LoadTextsWithout({IDS_ITEM_SHORTCUT, IDS_ITEM_BROWSER_ADDON, IDS_ENTRY_SUSPECTED_NAME}, false));
    ASSERT_EQ(Text(IDS_ITEM_SHORTCUT), L"");

    UseThreat(Standard(R"([{"category": "registryEntry", "kind": "shortcut", "path": "k"},
                           {"category": "file", "kind": "browserAddOn", "path": "a"}])"_json));
    Build();
    // The label is that of the item's category, which stands in for the missing label of its kind:
    // a shortcut is called a registry entry, and a browser add-on a file.
    const auto row = [](UINT label, const wchar_t* path) {
        return Text(label) + Formatted(LR"(: <span class="validatePath" targetPath><B>%s</B></span>)", path) +
               Action(IDS_ACTION_NONE);
    };
    EXPECT_EQ(RowsOf(IDS_SECTION_REGISTRY), Rows{row(IDS_ITEM_REGISTRY_ENTRY, L"k")});
    EXPECT_EQ(RowsOf(IDS_SECTION_FILES), Rows{row(IDS_ITEM_FILE, L"a")});

    UseThreat(R"({"name": "Mole", "flags": "heuristic"})"_json);
    EXPECT_OK(CRichInfectionHelper(card).BuildRichInfectionDetails());
    // Without its template the status is the bare name of the threat.
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), L"Mole");
}
} // namespace
