/*
 * Drives the request object of the staged library from submission to its two callbacks, and runs
 * the host program to see the same deliveries printed. A sink copies what each callback brings and
 * raises an atomic flag after the last one, on which tests wait before they read the copies. Two
 * tests also wait for or check the library's object count, to see that a released request leaves
 * nothing behind.
 */
#include "tests/support/ReputationData.h"
#include "tests/support/StagedLibrary.h"
#include "tocsin/CardProperties.h"
#include "tocsin/Rep.h"

#include <cf/CountedObject.h>

namespace
{
// Keeps a copy of each delivery.
class CSink final : public CCountedObject<IRepResultSink>
{
public:
    HRESULT OnReputationReady(cf::IKeyValueCollection* result) override
    {
        // Copied before the hook runs, since the hook may release the request.
        result->Clone(first.Put());
        whenReady();
        return S_OK;
    }

    HRESULT OnRequestDone(cf::IKeyValueCollection* result) override
    {
        result->Clone(last.Put());
        // Set only after the copy is complete, so a test that sees true on its own thread can read
        // it.
        isDone = true;
        return S_OK;
    }

    std::function<void()> whenReady = [] {};
    CProperties first, last;
    std::atomic<bool> isDone = false;
};

Ref<CSink> Submit(IRep& rep, const CStringW& path, Ref<CSink> sink = MakeObject<CSink>())
{
    EXPECT_OK(rep.Submit(cf::CreateStringValue(path).Get(), sink.Get()));
    return sink;
}

TEST(ReputationRequest, DeliversTheReputationAndThenTheLineage)
{
    auto rep = StagedLibrary().Create<IRep>(OBJID_Rep);
    const CStringW path = WriteKnownFile(L"viewer.exe", FullReputationRecord());
    const auto known = Submit(*rep, path);
    const auto missing = Submit(*rep, TempPath(L"gone.exe"));
    // Only the request submitted last is awaited. The checks on the other rely on requests being
    // finished in the order of their submission.
    ASSERT_TRUE(WaitUntil([&] { return missing->isDone.load(); }));

    EXPECT_EQ(known->first.Get(CARDPROP_FILENAME), path);
    EXPECT_EQ(known->first.Get(CARDPROP_TRUSTRATING), TRUST_GOOD);
    EXPECT_EQ(known->first.Get(CARDPROP_REPUTATIONDONE), true);
    EXPECT_FALSE(known->first.Has(CARDPROP_LINEAGEDONE));
    EXPECT_EQ(known->last.Get(CARDPROP_TRUSTRATING), TRUST_GOOD);
    EXPECT_EQ(known->last.Get(CARDPROP_LINEAGENAME1), L"setup.exe");
    EXPECT_EQ(known->last.Get(CARDPROP_LINEAGEDONE), true);

    // Without a reputation the first callback is left out, and the single delivery says so with a
    // false value.
    EXPECT_FALSE(missing->first);
    EXPECT_THAT(missing->last.Keys(),
                testing::ElementsAre(CARDPROP_FILEPATH.id, CARDPROP_FILENAME.id, CARDPROP_REPUTATIONDONE.id));
    EXPECT_EQ(missing->last.Get(CARDPROP_REPUTATIONDONE), false);

    // The request object counts as well, so it has to go before the count can be 0.
    rep.Reset();
    EXPECT_EQ(StagedLibrary().GetObjectCount(), 0u);
}

TEST(ReputationRequest, SaysSoWhenItCannotServe)
{
    const auto rep = StagedLibrary().Create<IRep>(OBJID_Rep);
    const CStringW path = WriteKnownFile(L"a.exe", {});
    EXPECT_EQ(rep->Submit(nullptr, MakeObject<CSink>().Get()), E_INVALIDARG);
    EXPECT_EQ(rep->Submit(cf::CreateStringValue(path).Get(), nullptr), E_POINTER);

    // Changed after the request object was created, so the folder must be read no earlier than at
    // the submission. Submit still succeeds; the failure shows as an empty last delivery.
    SetEnvironmentVariableW(L"CF_INSTALLDIR", TempPath(L"no-plugin"));
    const auto sink = Submit(*rep, path);
    ASSERT_TRUE(WaitUntil([&] { return sink->isDone.load(); }));
    EXPECT_EQ(sink->last->GetCount(), 0u);
}

TEST(ReputationRequest, ReleasedBetweenTheDeliveriesItDoesNotClaimALineage)
{
    auto rep = StagedLibrary().Create<IRep>(OBJID_Rep);
    const auto sink = MakeObject<CSink>();
    std::atomic<bool> isSubmitted = false;
    // Runs within the first delivery and holds it until Submit has returned. Otherwise the
    // reference could be reset while the submitting thread still uses it.
    sink->whenReady = [&] {
        EXPECT_TRUE(WaitUntil([&] { return isSubmitted.load(); }));
        rep.Reset();
    };
    Submit(*rep, WriteKnownFile(L"viewer.exe", FullReputationRecord()), sink);
    isSubmitted = true;

    // Waits for the library to let go of everything and not for isDone, so the release is tested
    // too.
    ASSERT_TRUE(WaitUntil([&] { return StagedLibrary().GetObjectCount() == 0; }));
    // The key must be present and false; a missing one would not compare equal.
    EXPECT_EQ(sink->last.Get(CARDPROP_LINEAGEDONE), false);
}

TEST(ReputationRequest, TheHostPrintsBothDeliveriesForTheSampleFile)
{
    const HostRun run = RunHost(L"reputation \"" + SourcePath(L"examples/files/install-codecs.cmd") + L"\"");
    EXPECT_EQ(run.exitCode, 0u) << run.errors;
    EXPECT_THAT(run.output, testing::ContainsRegex(R"("reputation".*"trust":3.*\n.*"done".*"install codecs.zip")"));
    EXPECT_NE(RunHost(L"reputation no-such-file.exe").exitCode, 0u);
}
} // namespace
