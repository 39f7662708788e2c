/*
 * Builds details cards and message center entries from threat records written as JSON, and checks
 * the properties, sections and texts that come out. A test puts a record and its detection type on
 * the card with UseThreat, then calls Build for a card or BuildRichInfectionDetails for an entry.
 * The outcome also depends on who is looking, so tests with hidden files first act as a standard
 * user. A build that returns false may still have written part of its card.
 */
#include "ThreatFixture.h"

#include <pxw/Reputation.h>

namespace
{
using ThreatDetails = CThreatFixture;
using OptionalText = std::optional<CStringW>;

TEST_F(ThreatDetails, ASignatureCardGetsEveryFactOfItsRecord)
{
    UseThreat(R"({"type": "standard", "state": 3, "id": 7, "name": "Mole", "category": 2, "level": 65538,
                  "found": "1970-01-02", "dependents": {"count": 2}, "subject": "only for mail",
                  "file": {"path": "C:\\dir\\a&b.exe", "reputation": {"trust": 2}, "lineage": [],
                           "source": {"location": "http://a/b%20c"}}})"_json);
    card.Set(CARDPROP_PRESETPAGESTYLE, CardButtons::Delete);
    EXPECT_TRUE(Build());

    EXPECT_EQ(card.Get(CARDPROP_PAGEKIND), PageKind::Signature);
    EXPECT_EQ(card.Get(CARDPROP_PAGESTYLE), CardButtons::Delete);
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"a&b.exe");
    EXPECT_EQ(card.Get(CARDPROP_FILEPATH), LR"(C:\dir\a&b.exe)");
    EXPECT_EQ(card.Get(CARDPROP_THREATNAME), L"Mole");
    EXPECT_EQ(card.Get(CARDPROP_CATEGORYTEXT), L"Trojan horse. A program that seems useful but does harm in secret.");
    EXPECT_EQ(card.Get(CARDPROP_THREATLEVEL), RISK_HIGH);
    // One day after the start of 1970, in seconds.
    EXPECT_EQ(card.Get(CARDPROP_LASTUSEDTIME), 86'400u);
    EXPECT_EQ(card->GetValueType(CARDPROP_LASTUSEDTIME.id), cf::ValueType::UInt32) << "as wide as the engine's";
    EXPECT_EQ(card.Get(CARDPROP_ISDEPENDENCY), true);
    EXPECT_EQ(card.Get(CARDPROP_LOCATION), L"http://a/b c");
    // Only the scheme and the end are fixed; the 7 is the id of the record.
    EXPECT_THAT(ToUtf8(card.GetOrDefault(CARDPROP_RESPONSE)),
                testing::AllOf(testing::StartsWith("https://"), testing::EndsWith("/7")));
    EXPECT_TRUE(card.Get(CARDPROP_PXWFILEOBJECT) && card.Get(CARDPROP_PXWLINEAGEOBJECT));
    // The record has a subject, but a signature card leaves it out. The exploit card below shows
    // it in this property.
    EXPECT_FALSE(card.Has(CARDPROP_THREATDETAIL1));

    // The same record, as a blocked attack.
    EXPECT_TRUE(Build(CardKind::Exploit));
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), Text(IDS_STATUS_EXPLOIT));
    // The record's category 2 gives way to the fixed text for exploits.
    EXPECT_EQ(card.Get(CARDPROP_CATEGORYTEXT), Text(IDS_CATEGORY_EXPLOIT));
    EXPECT_EQ(card.Get(CARDPROP_THREATDETAIL1), L"only for mail");
    EXPECT_EQ(card.Get(CARDPROP_RUNTIMEFLAG), true);
}

TEST_F(ThreatDetails, ACardWithoutARecordOrOfAnotherKindGetsOnlyItsPage)
{
    card.Set(CARDPROP_PRESETPAGESTYLE, CardButtons::Unspecified);
    EXPECT_TRUE(Build(CardKind::DownloadAdvisor));
    // These four kinds need a threat, and the card has none. The download card before them
    // succeeds without one.
    for (const CardKind kind : {CardKind::Signature, CardKind::Behavioural, CardKind::Exploit, CardKind::Unknown})
        EXPECT_FALSE(Build(kind));
    EXPECT_EQ(card.Get(CARDPROP_PAGEKIND), PageKind::None);
    // One of the three keys is the preset from the start of the test, so five builds have added
    // just two.
    EXPECT_THAT(card.Keys(), testing::ElementsAre(100, 108, 169));
    EXPECT_FALSE(CRichInfectionHelper(card).GetThreatState());
    // A helper without any card reports it and does not crash.
    EXPECT_EQ(CRichInfectionHelper({}).BuildSignatureDetails(false), E_POINTER);
}

TEST_F(ThreatDetails, TheHeadingIsTheFileWhereTheUserMayKnowOfIt)
{
    // The records with "?" as their access are hidden from a standard user.
    ActAsStandardUser();
    // The columns are the heading, the threat's name and its level; an empty one means that the
    // property is absent. A file that the user may see becomes the heading and moves the threat's
    // name to the second place. If the file is hidden, or just one item of a standard threat is,
    // the name is the heading and the second place stays empty. A heuristic threat shows no name
    // at all. An archive is headed by the first of its paths, not by its file, and a container by
    // the file name within its own name.
    const std::tuple<const char*, OptionalText, OptionalText, std::optional<Rating>> cases[] = {
        {R"({"name": "Mole"})", L"Mole", {}, {}},
        {R"({"name": "Mole", "file": {"path": "C:\\my \"a\".exe"}})", L"“my a.exe”", L"Mole", {}},
        {R"({"name": "Mole", "file": {"path": "C:\\a.exe"}, "access": "?"})", L"Mole", {}, {}},
        {R"({"name": "Mole", "file": {"path": "C:\\a.exe"}, "type": "standard", "items": [{"access": "?"}]})",
         L"Mole",
         {},
         {}},
        {R"({"name": "Mole", "flags": "heuristic"})", {}, {}, RISK_SUSPECTED},
        {R"({"name": "Mole", "flags": "reputation", "file": {"path": "a.exe"}})", L"a.exe", {}, RISK_SUSPECTED},
        {R"({"name": "Mole", "type": "archive", "paths": ["in.exe", "out.zip"], "file": {"path": "x"}})",
         L"in.exe",
         L"Mole",
         {}},
        {R"({"name": "Mole", "type": "archive", "paths": ["in.exe"], "access": "?"})", L"Mole", {}, {}},
        {R"({"name": "C:\\all.zip", "type": "container"})", L"all.zip", Text(IDS_CONTAINER_THREATS), {}},
    };
    for (const auto& [threat, heading, name, level] : cases)
    {
        // Nothing may remain from the round before: the second case has a threat name and the
        // third expects none.
        UseThreat(Json::parse(threat));
        Build();
        EXPECT_EQ(card.Get(CARDPROP_FILENAME), heading) << threat;
        EXPECT_EQ(card.Get(CARDPROP_THREATNAME), name) << threat;
        EXPECT_EQ(card.Get(CARDPROP_THREATLEVEL), level) << threat;
        // None of these records has a category, so this text can only come from the reputation
        // flag.
        EXPECT_EQ(card.Has(CARDPROP_CATEGORYTEXT),
                  std::string_view(threat).find("reputation") != std::string_view::npos)
            << threat;
    }
}

TEST_F(ThreatDetails, AThreatWithASourceIsDescribedFromItsRecordAlone)
{
    UseThreat(R"({"path": "C:\\a.exe", "name": "Mole", "category": 3, "level": "medium",
                  "source": {"md5": "00112233445566778899aabbccddeeff", "location": "http://a/%C3%A9"}})"_json,
              DetectionType::SourceRecord);
    // The record has no time of its own, so both times checked below come from this one.
    card.Set(CARDPROP_SOURCEFILETIME, 99);
    EXPECT_TRUE(Build());

    // Rows are HTML with the name in bold, while the properties below hold the plain name.
    EXPECT_EQ(RowsOf(IDS_SECTION_FILES), Rows{LR"(File: C:\<B>a.exe</B>)"});
    // The record brings no lineage, so the file itself takes the first place in it.
    for (const TextProperty key : {CARDPROP_FILENAME, CARDPROP_DISPLAYNAME, CARDPROP_LINEAGENAME1})
        EXPECT_EQ(card.Get(key), L"a.exe") << key.id;
    EXPECT_EQ(card.Get(CARDPROP_THREATNAME), L"Mole");
    EXPECT_EQ(card.Get(CARDPROP_THREATLEVEL), RISK_MEDIUM);
    EXPECT_EQ(card.GetOrDefault(CARDPROP_CATEGORYTEXT).Find(L"Worm. A program"), 0);
    // A sentence with the category's label comes first, and the advice follows on a line of its
    // own.
    EXPECT_THAT(ToUtf8(card.GetOrDefault(CARDPROP_STATUSTEXT)),
                testing::AllOf(testing::StartsWith("The Worm threat"),
                               testing::EndsWith("\n" + ToUtf8(Text(IDS_ADVICE_SCAN)))));
    // The two escaped bytes are one UTF-8 character, so they have to be decoded before the text is
    // converted.
    EXPECT_EQ(card.Get(CARDPROP_LOCATION), L"http://a/é");
    EXPECT_EQ(card.Get(CARDPROP_INSTALLEDTIME), 99u);
    EXPECT_EQ(card.Get(CARDPROP_LASTUSEDTIME), 99u);
    // A later reputation query then goes by the digest and does not need the file to exist.
    EXPECT_EQ(card.Get(CARDPROP_USEDIGEST), true);
    EXPECT_TRUE(card.Has(CARDPROP_FILEHASH16) && !card.Has(CARDPROP_FILEHASH32));
}

// Used for a card and for a message center entry. The times are seconds after the start of 1970:
// 5, 9 and 30 for the program, and 7 for the second helper. The first helper has no events, and
// the second related threat is hidden from a standard user.
const Json CAUGHT_PROGRAM = R"({"id": 52003, "needsRestart": true,
    "program": {"path": "C:\\p.exe", "events": [
        {"type": 1, "category": 9, "detail": 0, "time": "1970-01-01T00:00:05Z"},
        {"type": 1, "category": 5, "detail": 0, "time": "1970-01-01T00:00:09Z"},
        {"type": 2, "category": 1, "time": "1970-01-01T00:00:30Z"}]},
    "helpers": [{}, {"events": [{"type": 25, "category": 4, "detail": 0, "time": "1970-01-01T00:00:07Z"}]}],
    "related": [{"name": "Mole", "file": {"path": "C:\\m.dll"}}, {"name": "Shy", "access": "?", "file": {"path": "s"}}]})"_json;

TEST_F(ThreatDetails, ACaughtProgramListsItsEventsAndKeepsItsOwnPath)
{
    ActAsStandardUser();
    UseThreat(CAUGHT_PROGRAM, DetectionType::BehaviouralFile);
    EXPECT_TRUE(Build(CardKind::Behavioural));

    // The record's four events give only two rows, one in each of two sections; the third section
    // lists the related threats.
    EXPECT_EQ(Sections().size(), 3u);
    EXPECT_EQ(RowsOf(IDS_SECTION_OTHER), Rows{L"Started a program" + Action(IDS_ACTION_NONE)});
    EXPECT_EQ(RowsOf(IDS_SECTION_STARTUP), Rows{L"Installed a service" + Action(IDS_ACTION_NONE)});
    // A visible file is shown with its threat's name in brackets. For the hidden one only the name
    // appears, without a trace of its path.
    EXPECT_EQ(RowsOf(IDS_SECTION_RELATED), (Rows{LR"(C:\<B>m.dll</B> (Mole))", L"Shy"}));
    // The event at 30 seconds does not count; the latest that does is at 9.
    EXPECT_EQ(card.Get(CARDPROP_LASTUSEDTIME), 9u);
    // The related threat has a path too, which must not replace the program's.
    EXPECT_EQ(card.Get(CARDPROP_FILEPATH), LR"(C:\p.exe)");
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"p.exe");
    EXPECT_EQ(card.Get(CARDPROP_DETECTIONNAME), L"Behaviour.Sample.Nestling");
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), Text(IDS_STATUS_PROGRAM_STOPPED));
    EXPECT_EQ(card.Get(CARDPROP_THREATLEVEL), RISK_HIGH);
    for (const auto key : {CARDPROP_ISSTARTUP, CARDPROP_RECORDFLAG8, CARDPROP_RUNTIMEFLAG})
        EXPECT_EQ(card.Get(key), true) << key.id;

    // The only difference between the two builds. The second one has to replace the status that
    // the first has written.
    card.Set(CARDPROP_ALLOWOVERRIDE, false);
    Build(CardKind::Behavioural);
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), Text(IDS_STATUS_PROGRAM_REMOVED));
}

TEST_F(ThreatDetails, RiskyBehaviourAndSuspiciousActivityHaveTheirOwnTexts)
{
    // Three items: an event with a time, an empty item, and an event without a time.
    UseThreat(R"({"name": "Risk", "lastUsed": "1970-01-02", "items": [
                  {"event": {"type": 48, "category": 7, "detail": 0, "time": "1970-01-01T01:00:00Z"}}, {},
                  {"event": {"type": 60, "category": 2, "detail": 0}}]})"_json,
              DetectionType::BehaviouralRisk);
    EXPECT_TRUE(Build(CardKind::Behavioural));
    EXPECT_EQ(RowsOf(IDS_SECTION_NETWORK), Rows{L"Opened a network connection" + Action(IDS_ACTION_OBSERVED)});
    // The event without a time keeps its row, though the missing time is reported. The code 0x490
    // is ERROR_NOT_FOUND.
    EXPECT_EQ(RowsOf(IDS_SECTION_SETTINGS).size(), 1u);
    EXPECT_THAT(ErrorReports(), testing::HasSubstr(R"("code":"0x00000490")")) << "for the event without a time";
    // The record's own last use, one day, counts here and not the event's time of 3,600 seconds.
    EXPECT_EQ(card.Get(CARDPROP_LASTUSEDTIME), 86'400u);
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), Text(IDS_STATUS_RISKY_BEHAVIOUR));
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"Risk");
    // No level is made up for a risk, while the caught program, whose record has none either,
    // comes out as high.
    EXPECT_FALSE(card.Has(CARDPROP_THREATLEVEL));

    UseThreat(R"({"program": {"path": "C:\\p.exe"}})"_json, DetectionType::SuspiciousActivity);
    // For this type the display name that is already on the card becomes the detection name.
    card.Set(CARDPROP_DISPLAYNAME, L"Changed the clock");
    EXPECT_FALSE(Build(CardKind::Behavioural)) << "the record does not say whether a restart is needed";
    EXPECT_EQ(card.Get(CARDPROP_DETECTIONNAME), L"Changed the clock");
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"p.exe");
    EXPECT_TRUE(card.Has(CARDPROP_FEATUREID) && !card.Has(CARDPROP_STATUSTEXT));
}

TEST_F(ThreatDetails, AnEntryOfTheMessageCenterHasAFileLineAStatusAndACount)
{
    using enum DetectionType;
    ActAsStandardUser();
    // The entry's text with the name of the file filled in.
    const auto about = [](UINT id) { return FormatStringById(id, L"a.exe"); };
    // The columns are the type, the members that change the basic threat, the file line, the
    // status and the number of rows. State 1 reads as removed and 4 as not removed, and without a
    // state the bare name remains. For the rows, two paths of a standard threat count 2, but an
    // archive's two paths are one chain and count 1. The single item of the risky behaviour has
    // both a file category and an event, and counts 2.
    const std::tuple<DetectionType, const char*, CStringW, OptionalText, DWORD> cases[] = {
        {Signature, R"({"state": 1, "type": "standard", "paths": ["x", "y"]})", about(IDS_ENTRY_REMOVED), L"Mole", 2},
        {Signature, R"({"state": 4})", about(IDS_ENTRY_NOT_REMOVED), L"Mole", 0},
        {Signature, R"({})", L"a.exe", L"Mole", 0},
        {Signature, R"({"state": 1, "flags": "reputation"})", Text(IDS_ENTRY_BLOCKED), L"Mole", 0},
        {Signature, R"({"flags": "heuristic"})", about(IDS_ENTRY_SUSPECTED), L"Possibly Mole", 0},
        {Signature, R"({"state": 1, "access": "?"})", Text(IDS_ENTRY_HIDDEN_FILE), L"Mole", 0},
        {Signature, R"({"type": "archive", "paths": ["in", "out"]})", L"in", L"Mole", 1},
        {Signature, R"({"type": "container", "name": "C:\\all.zip"})", L"all.zip", Text(IDS_CONTAINER_THREATS), 0},
        {Exploit, R"({"state": 1})", L"a.exe", {}, 0},
        {BehaviouralRisk,
         R"({"type": "standard", "items": [{"category": 2001, "event": {"type": 1, "category": 1, "detail": 0}}]})",
         L"a.exe",
         {},
         2},
        {SourceRecord, R"({"path": "C:\\a.exe", "file": null})", about(IDS_ENTRY_REMOVED), L"Mole", 0},
        {SourceRecord, R"({"path": "C:\\a.exe", "file": null, "access": "?"})", Text(IDS_ENTRY_HIDDEN_FILE), L"Mole",
         0},
    };
    for (const auto& [type, members, line, status, rows] : cases)
    {
        Json threat = R"({"name": "Mole", "file": {"path": "C:\\a.exe"}})"_json;
        // In a merge patch null removes a member, so the source records lose their file and keep
        // only their path.
        threat.merge_patch(Json::parse(members));
        UseThreat(threat, type);
        EXPECT_EQ(CRichInfectionHelper(card).BuildRichInfectionDetails(), S_OK) << members;
        EXPECT_EQ(card.Get(CARDPROP_FILENAME), line) << members;
        EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), status) << members;
        EXPECT_EQ(card.Get(CARDPROP_DETAILROWCOUNT), rows) << members;
    }

    UseThreat(CAUGHT_PROGRAM, BehaviouralFile);
    EXPECT_OK(CRichInfectionHelper(card).BuildRichInfectionDetails());
    // The four rows that the card lists, two for events and two for related threats. An entry only
    // counts them and stores no sections.
    EXPECT_EQ(card.Get(CARDPROP_DETAILROWCOUNT), 4u);
    EXPECT_FALSE(card.Has(CARDPROP_SECTIONDETAILS));
}

TEST_F(ThreatDetails, AnEntryNeedsItsTypeAndOffersRestoringOnlyWhereThatIsAChoice)
{
    // A signature is refused here because the card has no threat.
    for (const DetectionType type : {DetectionType::None, DetectionType::Signature, DetectionType{7}})
    {
        card.Set(CARDPROP_DETECTIONTYPE, type);
        EXPECT_EQ(CRichInfectionHelper(card).BuildRichInfectionDetails(), E_INVALIDARG);
        // Only the type set above is on the card, so a refused entry has written nothing.
        EXPECT_EQ(card->GetCount(), 1u);
    }

    // This type needs no threat record: the display name is enough and becomes the file line.
    card.Set(CARDPROP_DETECTIONTYPE, DetectionType::SuspiciousActivity);
    card.Set(CARDPROP_DISPLAYNAME, L"p.exe");
    // The one choice that gets the text comes last, so a text left over from its round cannot
    // disturb the others.
    for (const CardButtons buttons : {CardButtons::Unspecified, CardButtons::Delete, CardButtons::RestoreAndExclude})
    {
        card.Set(CARDPROP_PRESETPAGESTYLE, buttons);
        EXPECT_OK(CRichInfectionHelper(card).BuildRichInfectionDetails());
        EXPECT_EQ(card.Has(CARDPROP_PAGESTYLETEXT3), buttons == CardButtons::RestoreAndExclude);
    }
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"p.exe");
}
} // namespace
