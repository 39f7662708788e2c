/*
 * Checks the status text of a signature card, which is a status line and often a line of advice.
 * StatusOf merges the given members into a standard threat, lets the test adjust the card, builds
 * the details and returns the text. The tables then vary the threat's state, the settings, the
 * card's override properties, and a download's outcome and stored record. Further checks read the
 * same card after StatusOf, so they depend on the case built last.
 */
#include "ThreatFixture.h"

namespace
{
class ThreatStatus : public CThreatFixture
{
protected:
    // Of a standard threat, unless the members say otherwise.
    CStringW StatusOf(const char* members, const std::function<void()>& prepare = [] {}, bool isDownload = false)
    {
        Json threat = {{"type", "standard"}};
        threat.update(Json::parse(members));
        UseThreat(threat);
        // The hook runs after the threat is in place and before the details are built, so the
        // properties it sets are there when the status is worked out.
        prepare();
        CRichInfectionHelper(card).BuildSignatureDetails(isDownload);
        return card.GetOrDefault(CARDPROP_STATUSTEXT);
    }

    static CStringW Lines(UINT status, UINT advice)
    {
        // An advice of 0 means that the status stands alone, without a line break after it.
        return advice ? Text(status) + L"\n" + Text(advice) : Text(status);
    }
};

TEST_F(ThreatStatus, EachStateHasItsStatusAndAdvice)
{
    // The last column is the digest flag, where nullopt means that the property is not set at all.
    // A threat without a state reads like state 2 but leaves the flag unset, while state 2 sets it
    // to false. The reputation flag turns removed into blocked only while there is no id: with id
    // 7 the text is removed again.
    const std::tuple<const char*, UINT, UINT, std::optional<bool>> cases[] = {
        {R"({"state": 0})", IDS_STATUS_REMOVED, IDS_ADVICE_SCAN, true},
        {R"({"state": 1})", IDS_STATUS_REMOVED, IDS_ADVICE_SCAN, true},
        {R"({"state": 0, "flags": "reputation"})", IDS_STATUS_BLOCKED, IDS_ADVICE_SCAN, true},
        {R"({"state": 0, "flags": "reputation", "id": 7})", IDS_STATUS_REMOVED, IDS_ADVICE_SCAN, true},
        {R"({"state": 2})", IDS_STATUS_NOT_REMOVED, IDS_ADVICE_TRY_AGAIN, false},
        {R"({})", IDS_STATUS_NOT_REMOVED, IDS_ADVICE_TRY_AGAIN, std::nullopt},
        {R"({"state": 2, "awaitsUser": true})", IDS_STATUS_AWAITS_USER, IDS_ADVICE_SCAN, false},
        {R"({"state": 3, "type": "mailbox"})", IDS_STATUS_NOT_REMOVED, IDS_ADVICE_SCAN, false},
        {R"({"state": 3, "items": [{"category": "file", "state": "inUse"}]})", IDS_STATUS_NOT_REMOVED,
         IDS_ADVICE_CLOSE_PROGRAMS, false},
        {R"({"state": 4})", IDS_STATUS_EXCLUDED, IDS_ADVICE_SCAN, true},
        {R"({"state": 5})", IDS_STATUS_IGNORED, IDS_ADVICE_SCAN, false},
        {R"({"state": 6})", IDS_STATUS_BLOCKED, IDS_ADVICE_SCAN, true},
        {R"({"state": 999})", IDS_STATUS_NOT_REMOVED, IDS_ADVICE_SCAN, true},
        {R"({"state": 1000})", IDS_STATUS_PARTLY_REMOVED, IDS_ADVICE_TRY_AGAIN, false},
        {R"({"state": 1001})", IDS_STATUS_NEEDS_TOOL, IDS_ADVICE_REPAIR_TOOL, false},
        {R"({"state": 1001, "needsRestart": true})", IDS_STATUS_NEEDS_TOOL, IDS_ADVICE_RESTART, false},
        {R"({"state": 1002})", IDS_STATUS_NEEDS_USER, IDS_ADVICE_TRY_AGAIN, false},
        {R"({"state": 1003})", IDS_STATUS_ACCESS_DENIED, IDS_ADVICE_TRY_AGAIN, false},
        {R"({"state": 1004})", IDS_STATUS_NOT_REMOVED, IDS_ADVICE_TRY_AGAIN, false},
        {R"({"state": 1005})", IDS_STATUS_NOT_REMOVED, IDS_ADVICE_SCAN, true},
    };
    for (const auto& [threat, status, advice, usesDigest] : cases)
    {
        EXPECT_EQ(StatusOf(threat), Lines(status, advice)) << threat;
        EXPECT_EQ(card.Get(CARDPROP_USEDIGEST), usesDigest) << threat;
        // The instructions go with the advice and not with the state: state 1001 sets them, but
        // 1001 with a restart pending advises the restart and leaves them out.
        EXPECT_EQ(card.Has(CARDPROP_ISSCSINSTRUCTIONS), advice == IDS_ADVICE_REPAIR_TOOL) << threat;
        EXPECT_EQ(CRichInfectionHelper(card).GetThreatState(), status != IDS_STATUS_EXCLUDED) << threat;
    }
}

TEST_F(ThreatStatus, TheAdviceFollowsTheSuitesSettingAndNamesTheDrive)
{
    // With this value at 0, state 1001 advises support in place of the repair tool, and the
    // instructions are no longer set.
    WriteSetting(LR"(Features\NotificationConfig\Settings)", L"23", 0);
    EXPECT_EQ(StatusOf(R"({"state": 1001})"), Lines(IDS_STATUS_NEEDS_TOOL, IDS_ADVICE_SUPPORT));
    EXPECT_FALSE(card.Has(CARDPROP_ISSCSINSTRUCTIONS));

    // The drive is given in lower case and shown in upper case. An empty drive falls back to
    // general wording.
    EXPECT_THAT(ToUtf8(StatusOf(R"({"state": 3, "drive": "c:\\"})")),
                testing::EndsWith("that C:\\ is connected and not write-protected, and then run a full scan."));
    EXPECT_THAT(ToUtf8(StatusOf(R"({"state": 3, "drive": ""})")), testing::HasSubstr("that the drive is connected"));
}

TEST_F(ThreatStatus, AnAttachmentAwaitsTheUserOnlyWhereThereIsAChoice)
{
    // The columns are whether an override is forced, whether it is allowed, the buttons, and
    // whether the card awaits the user. Forcing wins even when overriding is not allowed and there
    // are no buttons. Otherwise buttons are needed, and the permission must not be false.
    const std::tuple<bool, std::optional<bool>, CardButtons, bool> cases[] = {
        {false, std::nullopt, CardButtons::Delete, true}, {false, false, CardButtons::Delete, false},
        {false, true, CardButtons::None, false},          {false, true, CardButtons::Unspecified, false},
        {true, false, CardButtons::None, true},
    };
    for (const auto& [isForced, isAllowed, buttons, awaits] : cases)
    {
        const CStringW status = StatusOf(R"({"type": "mailAttachment", "state": 2})", [&] {
            card.Set(CARDPROP_FORCEOVERRIDE, isForced);
            card.Set(CARDPROP_PRESETPAGESTYLE, buttons);
            // An unset permission differs from false: with the Delete button the first awaits the
            // user and the second does not, so nothing is written for nullopt.
            if (isAllowed)
                card.Set(CARDPROP_ALLOWOVERRIDE, *isAllowed);
        });
        // The advice follows the status in the same text, so only the beginning is compared.
        EXPECT_EQ(status.Find(Text(IDS_STATUS_AWAITS_USER)) == 0, awaits) << ToUtf8(status);
    }
}

TEST_F(ThreatStatus, ADownloadsStatusFollowsItsOwnerAndTheStore)
{
    WriteThreatData(R"({"threats": [{"guid": "{11111111-2222-3333-4444-555555555555}", "state": "removed"}]})"_json);
    // The number is the outcome set on the card, and it counts only for a download: state 2 with
    // outcome 4 gives the plain text for state 2 when the flag is false. With outcome 0, a
    // download whose GUID is stored as removed reads as removed, while an unknown GUID leaves the
    // threat's own state to decide.
    const std::tuple<const char*, DWORD, bool, UINT, UINT> cases[] = {
        {R"({"state": 2})", 1, true, IDS_STATUS_DOWNLOAD_DELETED, IDS_ADVICE_SCAN},
        {R"({"state": 2, "id": 7})", 4, true, IDS_STATUS_THREAT_DELETED, IDS_ADVICE_SCAN},
        {R"({"state": 2})", 3, true, IDS_STATUS_REMOVED, 0},
        {R"({"state": 3})", 3, true, IDS_STATUS_NOT_REMOVED, IDS_ADVICE_TRY_AGAIN},
        {R"({"state": 3})", 4, true, IDS_STATUS_NOT_REMOVED, 0},
        {R"({"state": 2})", 4, false, IDS_STATUS_NOT_REMOVED, IDS_ADVICE_TRY_AGAIN},
        {R"({"state": 2, "guid": "{11111111-2222-3333-4444-555555555555}"})", 0, true, IDS_STATUS_REMOVED,
         IDS_ADVICE_SCAN},
        {R"({"state": 2, "guid": "{11111111-2222-3333-4444-555555555555}"})", 0, false, IDS_STATUS_NOT_REMOVED,
         IDS_ADVICE_TRY_AGAIN},
        {R"({"state": 2, "guid": "{99999999-2222-3333-4444-555555555555}"})", 0, true, IDS_STATUS_NOT_REMOVED,
         IDS_ADVICE_TRY_AGAIN},
    };
    for (const auto& [threat, outcome, isDownload, status, advice] : cases)
    {
        EXPECT_EQ(StatusOf(
                      threat, [&] { card.Set(CARDPROP_CALLBACKVALUE, outcome); }, isDownload),
                  Lines(status, advice))
            << threat << outcome;
    }
}
} // namespace
