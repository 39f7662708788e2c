/*
 * Tests the wrapper that hosts use to read a feature's settings, hear of its changes and run its
 * commands. Changes are made through the feature manager, not through the wrapper under test, so
 * the wrapper has to learn of them by itself. Callbacks may arrive on another thread, so the tests
 * count in atomics and wait for the expected value.
 */
#include "tests/support/TestSupport.h"
#include "module/SuiteObjects.h"
#include "module/features/AppCardFeature.h"

#include <cf/CountedObject.h>

namespace
{
constexpr Property<bool> SWITCH{0};

void ChangeSetting(const GUID& featureId, DWORD key, bool value)
{
    Ref<cf::IFeatureManager> manager;
    Ref<cf::IFeature> feature;
    ASSERT_OK(CFeatureManager().GetManager(manager));
    ASSERT_OK(manager->GetFeature(featureId, &feature));

    const auto change = CProperties::Create();
    change.Set(Property<bool>{key}, value);
    ASSERT_OK(feature->SetSettings(change.Collection()));
}

CProperties RatingRequest()
{
    // The file must be in place before a command asks for the address. Its rating of 3 comes back
    // as UrlRating::Unsafe.
    WriteTestFile(DataPath(L"url-ratings.json"), R"({"bad.example": {"rating": 3}})");
    const auto arguments = CProperties::Create();
    arguments.Set(URLRATING_ADDRESS, cf::CreateStringValue(L"https://bad.example/a"));
    return arguments;
}

UrlRating RatingOf(Ref<cf::IObject> result)
{
    return CProperties(result.As<cf::IKeyValueCollection>()).GetOrDefault(URLRATING_RATING);
}
} // namespace

TEST(FeatureWrapper, IsUnavailableUntilLoadedAndAfterAFailedLoad)
{
    CFeatureWrapper feature;
    CProperties settings;
    // Starts as true to show that the failing call below still sets it to false.
    bool available = true;
    EXPECT_EQ(feature.GetState(), FEATURESTATE_UNAVAILABLE);
    EXPECT_EQ(feature.GetSettings(settings), E_POINTER);
    EXPECT_EQ(feature.IsCommandAvailable(available), E_POINTER);
    EXPECT_FALSE(available);
    EXPECT_EQ(feature.Initialize(nullptr, nullptr), E_INVALIDARG);

    ASSERT_OK(LoadFeatureById(FEATURE_NotificationConfig, feature));
    // The same null arguments gave E_INVALIDARG before the load, so a loaded wrapper checks its
    // state first.
    EXPECT_EQ(feature.Initialize(nullptr, nullptr), Win32Result(ERROR_ALREADY_INITIALIZED));
    EXPECT_EQ(feature.GetName(), L"NotificationConfig");
    EXPECT_OK(feature.IsCommandAvailable(available));
    EXPECT_TRUE(available);
    EXPECT_OK(feature.ExecuteCommand({}));
    EXPECT_THAT(ReadTestFile(DataPath(L"feature-commands.jsonl")), testing::HasSubstr(R"("command":2)"));

    // A failed load also drops the feature that the wrapper held before.
    EXPECT_EQ(LoadFeatureById(NULL_ID, feature), HR_NOT_FOUND);
    EXPECT_FALSE(feature.IsInitialized());
}

TEST(FeatureWrapper, ReadsTheFeatureAgainOnlyAfterAChange)
{
    std::vector<CFeatureWrapper> features;
    const GUID ids[] = {FEATURE_NetworkCost, NULL_ID, FEATURE_AppCardGate};
    ASSERT_OK(PrepareFeatureManager(nullptr));
    ASSERT_OK(CFeatureManager().LoadFeatures(ids, features));
    // The unknown id in the middle is skipped without failing the call, so the gate, third in the
    // list, is at index 1.
    ASSERT_EQ(features.size(), 2u);

    CFeatureWrapper gate;
    gate.MoveFrom(features[1]);
    EXPECT_EQ(gate.GetId(), FEATURE_AppCardGate);
    EXPECT_FALSE(features[1].IsInitialized());

    CProperties first, second;
    ASSERT_OK(gate.GetSettings(first));
    ASSERT_OK(gate.GetSettings(second));
    // The same collection object, not just equal content: without a change in between, the wrapper
    // hands out what it has already read.
    EXPECT_EQ(first.Collection(), second.Collection());

    bool allowed = false;
    EXPECT_OK(CAppCardFeature().GetSettingBool(SWITCH, allowed));
    EXPECT_TRUE(allowed);
    ChangeSetting(FEATURE_AppCardGate, SWITCH.id, false);
    EXPECT_OK(gate.GetSetting(SWITCH, allowed));
    EXPECT_FALSE(allowed);
}

TEST(FeatureWrapper, CallbacksHearChangesAndEndWithTheWrapper)
{
    std::atomic<int> switches = 0;
    CFeatureWrapper hold;
    ASSERT_OK(LoadFeatureById(FEATURE_NotificationHold, hold));
    ASSERT_OK(hold.RegisterChangeCallback([&](const GUID&, const CProperties& data, cf::IObject*) {
        // Calls back into the wrapper on purpose; if it held a lock while it ran callbacks, this
        // could block.
        hold.GetState();
        switches += IsFeatureDataFlagged(data);
        return S_OK;
    }));

    ChangeSetting(FEATURE_NotificationHold, SWITCH.id, true);
    ASSERT_TRUE(WaitUntil([&] { return switches == 1; }));

    hold.Uninitialize();
    // The wrapper must let go of the callback and the feature here, not only in its destructor.
    EXPECT_EQ(g_liveObjectCount, 0u);
}

TEST(FeatureWrapper, AChangeIsFlaggedUnlessItNamesOnlyOtherSettings)
{
    const auto data = CProperties::Create();
    EXPECT_FALSE(IsFeatureDataFlagged(data));
    // Without a list of keys, a change may concern any setting, so it counts.
    data.Set(FEATUREDATA_SETTINGSCHANGED, true);
    EXPECT_TRUE(IsFeatureDataFlagged(data));

    const auto keys = cf::CreateObjectList();
    data.Set(FEATUREDATA_CHANGEDKEYS, keys);
    keys->Append(cf::CreateNumberValue(3).Get());
    // Key 3 alone is another setting. Once key 0, the switch, joins the same list, the change
    // counts again.
    EXPECT_FALSE(IsFeatureDataFlagged(data));
    keys->Append(cf::CreateNumberValue(SWITCH.id).Get());
    EXPECT_TRUE(IsFeatureDataFlagged(data));
}

TEST(FeatureWrapper, CommandsAnswerTheirOwnCallersOrAreAborted)
{
    CFeatureWrapper rating;
    ASSERT_OK(LoadFeatureById(FEATURE_UrlRating, rating));
    const CProperties request = RatingRequest();

    std::atomic<UrlRating> later = UrlRating::Untested;
    ASSERT_OK(rating.RunCommandAsync(request, [&](const GUID&, const CProperties&, cf::IObject* result) {
        later = RatingOf(result);
        return S_OK;
    }));

    const cf::CEvent abort;
    Ref<cf::IObject> result;
    // Fails while the first request may still be running. The error must reach this caller alone,
    // and the callback must still get its rating.
    EXPECT_EQ(rating.RunCommand(CProperties::Create(), abort.Handle(), result), E_INVALIDARG);
    EXPECT_TRUE(WaitUntil([&] { return later == UrlRating::Unsafe; }));

    rating.ResetChangeEvent();
    EXPECT_EQ(rating.RunCommand(request, nullptr, result), S_OK);
    EXPECT_EQ(RatingOf(result), UrlRating::Unsafe);

    // Set before the call, the event must win over a request that has just succeeded.
    abort.Set();
    EXPECT_EQ(rating.RunCommand(request, abort.Handle(), result), E_ABORT);
}
