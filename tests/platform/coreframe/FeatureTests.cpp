/*
 * Exercises features through their public interfaces: settings laid over defaults, versions,
 * change notifications and address ratings. Changes are made in three ways, by SetSettings, by
 * reg.exe in a child process and by direct registry writes, and listeners registered with a cookie
 * report what they hear. The notifier calls them while the test thread goes on, so the tests wait
 * on events or poll atomics before they compare. The helpers at the top fetch a feature, its
 * settings and its version afresh on each call.
 */
#include "tests/support/ChildProcess.h"

#include <cf/CountedObject.h>
#include <cf/Features.h>
#include <cf/Sync.h>

namespace
{
constexpr Property<bool> SWITCH{0};

// Makes a new manager for each call. The result of GetFeature is not checked, so a feature that is
// not available comes back as an empty reference, which the uninstall check below relies on.
Ref<cf::IFeature> Feature(const GUID& id)
{
    Ref<cf::IFeatureManager> manager;
    Ref<cf::IFeature> feature;
    EXPECT_OK(cf::CreateObject(cf::IFeatureManager::ID, manager));
    manager->GetFeature(id, &feature);
    return feature;
}

CProperties SettingsOf(const Ref<cf::IFeature>& feature)
{
    CProperties settings;
    EXPECT_OK(feature->GetSettings(settings.Put()));
    return settings;
}

// The version sits two levels down: the snapshot holds a data collection, and that holds the
// number.
uint64_t CurrentVersion(const Ref<cf::IFeature>& feature)
{
    CProperties snapshot;
    EXPECT_OK(feature.As<cf::IFeatureSnapshot>()->GetSnapshot(snapshot.Put()));
    return CProperties(snapshot.Get(FEATURESNAPSHOT_DATA)).GetOrDefault(FEATUREBAG_VERSION);
}

// Where the store keeps the features of the current user.
constexpr const wchar_t* FEATURES_KEY = L"Software\\Corvan\\Settings\\Features";

// Runs reg.exe and waits for its end, so the value is in the registry when this returns. The /f
// switch overwrites an existing value without asking, which would otherwise block the child.
void ChangeInAnotherProcess(const wchar_t* key, const wchar_t* name, DWORD value)
{
    const CChildProcess editor(
        L"C:\\windows\\system32\\reg.exe",
        Formatted(L"add HKCU\\%s\\%s /v %s /t REG_DWORD /d %lu /f", FEATURES_KEY, key, name, value));
    ASSERT_EQ(editor.Wait(), 0u);
}

// Keeps what the latest notification brought. A test should wait on called before it reads data or
// result, and before it causes the next notification, which overwrites them.
struct CListener final : CCountedObject<cf::IFeatureCallback>
{
    HRESULT OnFeatureNotification(const GUID&, cf::IKeyValueCollection* news, cf::IObject* answer) override
    {
        data = news;
        result = Ref(answer).As<cf::IKeyValueCollection>();
        // Set comes last, so a test that wakes up finds both collections filled in.
        called.Set();
        return S_OK;
    }

    CProperties data;
    CProperties result;
    // Resets itself when a wait succeeds, so the next wait needs a new notification.
    cf::CEvent called{cf::EventReset::Automatic};
};

TEST(FeatureService, StoresNestedChangesOverItsDefaultsAndCountsVersions)
{
    // Nothing has been stored yet, so these are the defaults: the gate is on and the hold is off.
    EXPECT_EQ(SettingsOf(Feature(FEATURE_AppCardGate)).Get(SWITCH), true);
    EXPECT_EQ(SettingsOf(Feature(FEATURE_NotificationHold)).Get(SWITCH), false);

    const auto reader = Feature(FEATURE_ToastSessions);
    const uint64_t version = CurrentVersion(reader);
    // Reading must not count as a change.
    EXPECT_EQ(CurrentVersion(reader), version);

    const auto sessions = CProperties::Create();
    const auto changes = CProperties::Create();
    sessions.Set(Property<bool>{77}, true);
    changes.Set(CollectionProperty{0}, sessions.Collection());
    // Written through a second feature object; reader, fetched earlier, still has to see the new
    // version and the new key.
    ASSERT_OK(Feature(FEATURE_ToastSessions)->SetSettings(changes.Collection()));

    EXPECT_GT(CurrentVersion(reader), version);
    // Key 77 joins a default key that the wildcard stands for: nested collections are merged, not
    // replaced.
    EXPECT_THAT(CProperties(SettingsOf(reader).Get(CollectionProperty{0})).Keys(),
                testing::ElementsAre(testing::_, 77));

    // With Installed at 0 the feature can no longer be fetched at all.
    ChangeInAnotherProcess(L"ToastSessions", L"Installed", 0);
    EXPECT_FALSE(Feature(FEATURE_ToastSessions));
}

TEST(FeatureService, AnnouncesEachChangeThatAnotherProcessMakes)
{
    const auto hold = Feature(FEATURE_NotificationHold);
    const auto listener = MakeObject<CListener>();
    DWORD cookie = 0;
    ASSERT_OK(hold->RegisterCallback(listener.Get(), &cookie));

    // The hold is off by default, so 1, 0, 1 changes the value at each step. Waiting inside the
    // loop keeps two changes from melting into one notification.
    for (const DWORD value : {1, 0, 1})
    {
        ChangeInAnotherProcess(L"NotificationHold\\Settings", L"0", value);
        ASSERT_TRUE(listener->called.Wait(PATIENCE_MS));
        EXPECT_EQ(listener->data.Get(FEATUREDATA_SETTINGSCHANGED), true);
    }
    EXPECT_OK(hold->UnregisterCallback(cookie));
    // The first call used up the cookie, so a second one finds nothing.
    EXPECT_EQ(hold->UnregisterCallback(cookie), HR_NOT_FOUND);
}

// Holds the notifier in its first call until it is let go.
struct CSlowListener final : CCountedObject<cf::IFeatureCallback>
{
    HRESULT OnFeatureNotification(const GUID&, cf::IKeyValueCollection* news, cf::IObject*) override
    {
        // The count goes up before the wait, so calls == 1 tells the test that the notifier is now
        // held in here.
        if (calls++ == 0)
            letGo.Wait();
        changed = CProperties(news).GetOrDefault(FEATUREDATA_SETTINGSCHANGED);
        return S_OK;
    }

    std::atomic<int> calls = 0;
    std::atomic<bool> changed = false;
    cf::CEvent letGo;
};

TEST(FeatureService, AnnouncesAChangeThatWasUndoneBeforeItCouldBeRead)
{
    const auto hold = Feature(FEATURE_NotificationHold);
    const auto listener = MakeObject<CSlowListener>();
    DWORD cookie = 0;
    ASSERT_OK(hold->RegisterCallback(listener.Get(), &cookie));
    const auto holdAs = [&](bool held) {
        const auto changes = CProperties::Create();
        changes.Set(SWITCH, held);
        EXPECT_OK(hold->SetSettings(changes.Collection()));
    };

    holdAs(true);
    // Without this wait the next two changes could be made before the first notification, and one
    // call might cover all three.
    ASSERT_TRUE(WaitUntil([&] { return listener->calls == 1; }));
    // Off and on again leaves the value as the notifier last announced it. Comparing old and new
    // values would show no difference, yet the second call has to come.
    holdAs(false);
    holdAs(true);
    listener->letGo.Set();

    EXPECT_TRUE(WaitUntil([&] { return listener->calls == 2; })) << "a hold that ended and began again went unheard";
    EXPECT_TRUE(listener->changed);
    EXPECT_OK(hold->UnregisterCallback(cookie));
}

// Notes what the store held when it last heard of a change.
struct CReadingListener final : CCountedObject<cf::IFeatureCallback>
{
    HRESULT OnFeatureNotification(const GUID&, cf::IKeyValueCollection*, cf::IObject*) override
    {
        // Reads the store again instead of the news it was given, so seen shows what could be read
        // at the time of the call.
        seen = SettingsOf(Feature(FEATURE_NotificationHold)).GetOrDefault(COUNTER);
        return S_OK;
    }

    static constexpr Property<DWORD> COUNTER{9};
    std::atomic<DWORD> seen = 0;
};

// Another writer's changes in quick succession: some land just as the notifier watches the store afresh after the
// one before, which must not leave it deaf to the rest.
TEST(FeatureService, HearsTheLastOfChangesThatComeAsItWatchesAgain)
{
    const auto hold = Feature(FEATURE_NotificationHold);
    const auto listener = MakeObject<CReadingListener>();
    DWORD cookie = 0;
    ASSERT_OK(hold->RegisterCallback(listener.Get(), &cookie));

    // Straight into the registry, as another process writes: through the store's own lock they never meet the watch.
    UniqueRegistryKey settings;
    // Opens the key once with the right to set values, so that the loop below writes without delay
    // between changes.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, cf::JoinPath(FEATURES_KEY, L"NotificationHold\\Settings"), 0, nullptr,
                              0, KEY_SET_VALUE, nullptr, settings.Put(), nullptr),
              ERROR_SUCCESS);
    // In the registry a setting is named by its id in decimal, here "9".
    const std::wstring counter = std::to_wstring(CReadingListener::COUNTER.id);
    constexpr DWORD LAST = 2000;
    // The notifier may skip numbers on the way, since several writes can fall into one
    // notification; 2000 itself must be seen.
    for (DWORD count = 1; count <= LAST; ++count)
        RegSetValueExW(settings.Get(), counter.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                       sizeof count);
    settings.Reset();
    EXPECT_TRUE(WaitUntil([&] { return listener->seen == LAST; })) << "the notifier stopped at " << listener->seen;
    EXPECT_OK(hold->UnregisterCallback(cookie));
}

TEST(FeatureService, RatesAnAddressByItsRealHostAndInventsNoVerdict)
{
    WriteTestFile(DataPath(L"url-ratings.json"), R"({"good.example": {"rating": 1}, "bad.example": {"rating": 3}})");
    // The host decides, not text that looks like one. Case and port do not matter; what stands
    // before "@" is user information, so the second address leads to bad.example; a backslash ends
    // the host like a slash; a longer name that starts with good.example is another host, without
    // a rating; and an address in the query does not count.
    const std::pair<const wchar_t*, UrlRating> cases[] = {
        {L"https://GOOD.example:8443/a", UrlRating::Safe},
        {L"https://good.example:x@bad.example/", UrlRating::Unsafe},
        {L"https://bad.example\\@good.example/", UrlRating::Unsafe},
        {L"https://good.example.other.example/", UrlRating::Untested},
        {L"bad.example/go?to=https://good.example/", UrlRating::Unsafe},
    };

    const auto rating = Feature(FEATURE_UrlRating);
    const auto listener = MakeObject<CListener>();
    DWORD cookie = 0;
    ASSERT_OK(rating->RegisterCallback(listener.Get(), &cookie));
    for (const auto& [address, expected] : cases)
    {
        GUID request{};
        const auto arguments = CProperties::Create();
        arguments.Set(URLRATING_ADDRESS, cf::CreateStringValue(address));
        // The command returns before its answer is there; request receives the id that the
        // notification must carry, which ties the answer to this address.
        ASSERT_OK(rating->RunCommand(FEATURECOMMAND_ASYNC, arguments.Collection(), &request));
        ASSERT_TRUE(listener->called.Wait(PATIENCE_MS));
        EXPECT_EQ(listener->data.Get(FEATUREDATA_REQUESTID), request);
        EXPECT_EQ(listener->result.Get(URLRATING_RATING), expected) << ToUtf8(address);
    }
}
} // namespace
