/*
 * Tests how a card's path and digests drive a query to the reputation service, and how the facts
 * of an answer reach the card. The query tests set card properties, call GetReputation through a
 * small helper and read the trust rating from the result that the helper keeps. Files written with
 * a known record act as the service's data, so a deleted file can still be found by its digest.
 * The tests of facts need no service and hand an imported record to CopyReputationFacts.
 */
#include "ReputationFixture.h"
#include "details/reputation/ReputationHelper.h"

#include <cf/CountedObject.h>

namespace
{
class ReputationQuery : public CReputationFixture
{
protected:
    HRESULT Query() { return GetReputation(card, service.Get(), result); }
    // Empty when the last query left no result, which keeps a missing answer apart from a rating
    // of 0.
    std::optional<DWORD> Trust() const { return result ? ReadDword(*result, Fact::TrustRating) : std::nullopt; }

    Ref<IReputationResult> result;
};

using ReputationFacts = CReputationFixture;

// Knows every file, and answers every query with success and no result.
class CServiceWithoutAnswers final : public CCountedObject<IReputation>
{
public:
    HRESULT SetFileDigest16(const Digest16&) override { return S_OK; }
    HRESULT SetFileDigest32(const Digest32&) override { return S_OK; }
    HRESULT SetFilePath(PathKind, const wchar_t*) override { return S_OK; }
    HRESULT Query(IReputationResult** out, QueryKind) override
    {
        *out = nullptr;
        // Success together with a null result is the contradiction that GetReputation has to turn
        // into a failure.
        return S_OK;
    }
    HRESULT GetLineage(IReputationLineage**) override { return E_NOTIMPL; }
    HRESULT SubmitUserRatings(cf::IObjectList*) override { return E_NOTIMPL; }
    HRESULT RequestDetails(IAsyncResultSink*) override { return E_NOTIMPL; }
    HRESULT Close() override { return S_OK; }
};

TEST_F(ReputationQuery, APathAloneDecidesAndBringsTheDigest)
{
    // The card starts with the digest of another file, whose trust is 2. A rating of 5 therefore
    // shows that the path was looked up, and the last check of the digest shows that the old one
    // was overwritten.
    card.Set(CARDPROP_FILEHASH32, cf::CreateBufferValue(Sha256Of(WriteKnownFile(L"other.exe", {{"trust", 2}}))));
    const CStringW path = UseFile({{"trust", 5}});

    EXPECT_EQ(GetReputation(card, nullptr, result), E_POINTER);
    ASSERT_OK(Query());
    EXPECT_EQ(Trust(), 5u);
    EXPECT_EQ(ToHex(card.Get(CARDPROP_FILEHASH32)->View()), ToHex(Sha256Of(path)));

    // The digest of the deleted file is still on the card, but without CARDPROP_USEDIGEST the path
    // decides. The failed query also has to clear the result of the one before.
    DeleteFileW(path);
    EXPECT_EQ(Query(), HR_FILE_NOT_FOUND);
    EXPECT_FALSE(result);
}

TEST_F(ReputationQuery, TheDigestOfTheRightSizeFindsAFileThatHasGone)
{
    // Each digest leads to its own record, trust 2 by the 32-byte one and trust 3 by the 16-byte
    // one, so the rating tells which of them answered.
    const CStringW path = UseFile({{"trust", 2}});
    AddReputationRecord({{"md5", ToHex(cf::Bytes(16, 0xAB))}, {"trust", 3}});
    card.Set(CARDPROP_USEDIGEST, true);
    card.Set(CARDPROP_FILEHASH32, cf::CreateBufferValue(Sha256Of(path)));
    card.Set(CARDPROP_FILEHASH16, cf::CreateBufferValue(cf::Bytes(16, 0xAB)));
    DeleteFileW(path);
    EXPECT_OK(Query());
    EXPECT_EQ(Trust(), 2u);

    // With 33 bytes this is no 32-byte digest, so it is passed over and the 16-byte one answers.
    card.Set(CARDPROP_FILEHASH32, cf::CreateBufferValue(cf::Bytes(33)));
    EXPECT_OK(Query());
    EXPECT_EQ(Trust(), 3u);

    // Now neither digest has its proper size. The code is E_FAIL and not the file-not-found that a
    // query by path would give.
    card.Set(CARDPROP_FILEHASH16, cf::CreateBufferValue(cf::Bytes(20)));
    EXPECT_EQ(Query(), E_FAIL);
}

TEST_F(ReputationQuery, ACardWithOnlyADigestLearnsItsPath)
{
    // A card with neither path nor digest reports the same code as a path whose file is missing.
    EXPECT_EQ(Query(), HR_FILE_NOT_FOUND);

    const CStringW path = WriteKnownFile(L"a.exe", {{"trust", 4}, {"path", ToUtf8(TempPath(L"a.exe"))}});
    // CARDPROP_USEDIGEST is not needed here, since there is no path that could take precedence.
    card.Set(CARDPROP_FILEHASH32, cf::CreateBufferValue(Sha256Of(path)));
    EXPECT_OK(Query());
    EXPECT_EQ(Trust(), 4u);
    EXPECT_EQ(card.Get(CARDPROP_FILEPATH), path);
}

TEST_F(ReputationQuery, AnAnswerOfSuccessWithoutAResultHasFailed)
{
    // This local hides the fixture's service. Query() would use the member, so GetReputation is
    // called directly.
    const auto service = MakeObject<CServiceWithoutAnswers>();
    UseFile({{"trust", 5}});
    EXPECT_EQ(GetReputation(card, service.Get(), result), E_FAIL) << "by path";
    card.Set(CARDPROP_USEDIGEST, true);
    EXPECT_EQ(GetReputation(card, service.Get(), result), E_FAIL) << "by digest";
    EXPECT_FALSE(result);
}

TEST_F(ReputationFacts, FillAnEmptyCardAsPlainText)
{
    auto record = FullReputationRecord();
    // The card must get this name without its quotes and with a bare ampersand, not an HTML
    // entity.
    record["name"] = R"("a&b".exe)";
    ASSERT_OK(CopyReputationFacts(card, Imported(record).Get()));

    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"a&b.exe");
    EXPECT_EQ(card.Get(CARDPROP_LOCATION), L"https://example.com/my tools/setup.exe");
    EXPECT_EQ(card.Get(CARDPROP_SIGNATURE), L"Lantern Works Ltd");
    EXPECT_EQ(card.Get(CARDPROP_ISSTARTUP), true);
    EXPECT_EQ(card.Get(CARDPROP_PREVALENCERATING), 6);
    EXPECT_EQ(card.Get(CARDPROP_PREVALENCEVALUE), 6u);
    EXPECT_EQ(card.Get(CARDPROP_MEMORYRATING), 2);
    // Counts steps of 100 nanoseconds from the start of 1601: 13,259,030,400 seconds, which is
    // 2021-03-01 00:00 UTC.
    EXPECT_EQ(card.Get(CARDPROP_AGEBASETIME), 132590304000000000u);
    // The age grows with today's date, so only its unit can be checked.
    EXPECT_THAT(ToUtf8(card.GetOrDefault(CARDPROP_AGETEXT)), testing::HasSubstr("years"));
    EXPECT_EQ(CopyReputationFacts(card, nullptr), E_POINTER);
}

TEST_F(ReputationFacts, RefreshTheVerdictAndLeaveWhatTheProducerKnows)
{
    // All these properties are set beforehand, and only the publisher and the trust rating may
    // change. A rating of 0 counts as known, because it is there.
    for (const TextProperty text : {CARDPROP_PUBLISHER, CARDPROP_SIGNATURE, CARDPROP_VERSION, CARDPROP_LOCATION})
        card.Set(text, L"mine");
    for (const auto rating : {CARDPROP_TRUSTRATING, CARDPROP_PREVALENCERATING, CARDPROP_AGERATING})
        card.Set(rating, 0);
    ASSERT_OK(CopyReputationFacts(card, Imported(FullReputationRecord()).Get()));

    EXPECT_EQ(card.Get(CARDPROP_PUBLISHER), L"Lantern Works");
    EXPECT_EQ(card.Get(CARDPROP_TRUSTRATING), TRUST_GOOD);
    for (const TextProperty text : {CARDPROP_SIGNATURE, CARDPROP_VERSION, CARDPROP_LOCATION})
        EXPECT_EQ(card.Get(text), L"mine") << text.id;
    EXPECT_EQ(card.Get(CARDPROP_PREVALENCERATING), 0);
    EXPECT_EQ(card.Get(CARDPROP_AGERATING), 0);
    // The value goes with its rating: as the card keeps its own rating, the record's number is not
    // put beside it.
    EXPECT_FALSE(card.Has(CARDPROP_PREVALENCEVALUE));
}

TEST_F(ReputationFacts, UsageGoesOnlyToACardWithPerformanceDataThatIsNoAlert)
{
    const auto result = Imported({{"usage", {{"cpu", 0}, {"memory", 90}, {"ioRead", 5'000'000'000}}}});
    // The three calls differ in the times on the card: neither, both, and at last only
    // CARDPROP_PERFDATATIME. Only the last may write usage.
    CopyReputationFacts(card, result.Get());
    card.Set(CARDPROP_PERFDATATIME, 1);
    card.Set(CARDPROP_PERFALERTTIME, 1);
    CopyReputationFacts(card, result.Get());
    EXPECT_FALSE(card.Has(CARDPROP_USAGEMEMORY));

    card.Remove(CARDPROP_PERFALERTTIME);
    CopyReputationFacts(card, result.Get());
    // A usage of 0 is left off the card.
    EXPECT_FALSE(card.Has(CARDPROP_USAGECPU));
    EXPECT_EQ(card.Get(CARDPROP_USAGEMEMORY), 90u);
    // More than 32 bits can hold: cut to a DWORD it would read 705,032,704.
    EXPECT_EQ(card.Get(CARDPROP_USAGEIOREAD), 5'000'000'000u);
}
} // namespace
