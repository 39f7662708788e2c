/*
 * Imports threats with community data and checks what the store functions put on a card: objects
 * for reputation and lineage, digests, a location and single facts. Empty and malformed threats
 * run through the same functions and must leave the card empty.
 */
#include "details/reputation/ReputationHelper.h"
#include "details/threat/CommunityData.h"
#include "tests/details/reputation/ReputationFixture.h"
#include "tests/support/ThreatData.h"

namespace
{
using CommunityData = CReputationFixture;
using Json = nlohmann::json;

TEST_F(CommunityData, BecomesThePluginsObjectsTheDigestsAndTheLocation)
{
    const Json source = {{"sha256", std::string(64, '7')}, {"location", "http://a/b%20c"}};
    const Json lineage = Json::array({{{"name", "bad.exe"}}});
    const auto threat =
        ImportThreat({{"file", {{"reputation", {{"trust", 2}}}, {"lineage", lineage}, {"source", source}}}});

    ASSERT_OK(StoreCommunityFileObject(card, threat.Get()));
    ASSERT_OK(StoreCommunityLineageObject(card, threat.Get()));
    ASSERT_OK(StoreFileDigestsAndLocation(card, threat.Get()));
    EXPECT_EQ(ReadDword(*GetReputationResultProperty(card), Fact::TrustRating), 2u);
    EXPECT_OK(ReadLineageFacts(card, nullptr));
    EXPECT_EQ(card.Get(CARDPROP_LINEAGENAME1), L"bad.exe");
    EXPECT_TRUE(CopyDigest32(card.Get(CARDPROP_FILEHASH32).Get()));
    // The source has only 64 hex digits, which make a 32-byte digest, so no 16-byte one may
    // appear.
    EXPECT_FALSE(card.Has(CARDPROP_FILEHASH16));
    EXPECT_EQ(card.Get(CARDPROP_LOCATION), L"http://a/b c");

    // Here the source belongs to the threat itself and not to its file.
    Ref<IThreatSource> own;
    EXPECT_OK(GetThreatSourceObject(ImportThreat({{"path", "a.exe"}, {"source", source}}).Get(), own));
}

TEST_F(CommunityData, WhatIsMissingOrMalformedWritesNothing)
{
    // The date is a valid one, as the end of the test shows, but with 0 users it is not written
    // either.
    const Json malformed = {{"reputation", {{"trust", "none"}}}, {"firstSeen", "1601-01-02"}, {"users", 0}};
    for (const Json& json : {Json::object(), Json{{"file", malformed}}})
    {
        const auto threat = ImportThreat(json);
        EXPECT_HRESULT_FAILED(StoreCommunityFileObject(card, threat.Get()));
        EXPECT_HRESULT_FAILED(StoreCommunityLineageObject(card, threat.Get()));
        EXPECT_EQ(StoreFileDigestsAndLocation(card, threat.Get()), E_FAIL);
        StoreFactsFromThreat(card, threat.Get());
        EXPECT_EQ(card->GetCount(), 0u);
    }

    StoreFactsFromThreat(card, ImportThreat({{"file", {{"firstSeen", "1601-01-02"}, {"users", 12}}}}).Get());
    // One day after the start of 1601 in steps of 100 nanoseconds: 86,400 seconds times
    // 10,000,000.
    EXPECT_EQ(card.Get(CARDPROP_AGEBASETIME), 864'000'000'000u);
    EXPECT_EQ(card.Get(CARDPROP_PREVALENCEVALUE), 12u);
}
} // namespace
