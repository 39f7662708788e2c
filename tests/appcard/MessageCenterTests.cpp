/*
 * Tests the message centre as a client of the staged library would use it: create it, process an
 * alert, then fetch the message. Processing also writes into the alert, so tests check both the
 * text and the collection. One test goes through the host program instead.
 */
#include "tests/support/ReputationData.h"
#include "tests/support/StagedLibrary.h"
#include "tests/support/ThreatData.h"
#include "tocsin/MessageCenter.h"

using testing::HasSubstr;

namespace
{
Ref<IAppCardMessageCenter> NewCenter()
{
    return StagedLibrary().Create<IAppCardMessageCenter>(OBJID_AppCardMessageCenter);
}

// Uses a new centre for each call, so no alert can affect the next. A failure is recorded and
// gives an empty text.
std::string MessageOf(const CProperties& alert)
{
    const auto center = NewCenter();
    Ref<cf::IValueObject> message;
    EXPECT_OK(center->Process(alert.Collection()));
    EXPECT_OK(center->BuildMessage(&message));
    return message ? message->GetNarrowText() : "";
}
} // namespace

TEST(MessageCenter, RefusesWhatItCannotDescribe)
{
    const auto center = NewCenter();
    Ref<cf::IValueObject> message;
    // Nothing has been processed yet, so there is no message to build.
    EXPECT_EQ(center->BuildMessage(&message), E_INVALIDARG);
    EXPECT_EQ(center->Process(nullptr), E_INVALIDARG);
    EXPECT_EQ(center->Process(CProperties::Create().Collection()), E_INVALIDARG) << "no detection type";
    EXPECT_EQ(center->SetMode2(nullptr), E_POINTER);
}

TEST(MessageCenter, ADownloadNeedsNoThreatAndGetsTodaysReputation)
{
    const CProperties alert = CProperties::Create();
    alert.Set(CARDPROP_CARDKIND, CardKind::DownloadAdvisor);
    alert.Set(CARDPROP_FILEPATH, WriteKnownFile(L"a.exe", {{"trust", TRUST_POOR}}));
    // TRUST_POOR appears as its number, 3.
    EXPECT_THAT(MessageOf(alert), HasSubstr("kind='reputation' trust='3'"));
    EXPECT_EQ(alert.Get(CARDPROP_MCTEXT3), L"Activity");
    EXPECT_FALSE(alert.Has(CARDPROP_DETAILROWCOUNT));
}

TEST(MessageCenter, AThreatWhoseFileHasGoneKeepsItsReputationAndItsNamesAreEscapedOnce)
{
    const CProperties alert = CProperties::Create();
    alert.Set(CARDPROP_CARDKIND, CardKind::Signature);
    alert.Set(CARDPROP_DETECTIONTYPE, DetectionType::Signature);
    // No such file is written, so the rating has to come from the threat record.
    const std::string path = "C:\\gone\\a&<b evil>.exe";
    alert.Set(CARDPROP_THREATRECORD,
              ImportThreat({{"type", "standard"},
                            {"name", "T&<b evil>"},
                            {"state", "removed"},
                            {"items", {{{"category", "infectedFile"}, {"path", path}}}},
                            {"file", {{"path", path}, {"reputation", {{"trust", TRUST_BAD}}}}}}));
    // Escaping twice would give "&amp;amp;", which the first two patterns do not match.
    EXPECT_THAT(MessageOf(alert), AllOf(HasSubstr("T&amp;&lt;b evil&gt;"), HasSubstr("a&amp;&lt;b evil&gt;.exe"),
                                        Not(HasSubstr("<b evil"))));
    EXPECT_EQ(alert.Get(CARDPROP_TRUSTRATING), TRUST_BAD);
}

TEST(MessageCenter, TheHostPrintsTheExamplesMessage)
{
    // The quotes keep a stage path with spaces together as one argument.
    const HostRun run = RunHost(L"message \"" + StagePath(L"examples\\message.json") + L"\"");
    EXPECT_EQ(run.exitCode, 0u) << run.errors;
    EXPECT_THAT(run.output, AllOf(HasSubstr("Adware.Sample.Bannerling"), HasSubstr("name='restore' class='show'")));
}
