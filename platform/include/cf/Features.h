#pragma once

#include <cf/Properties.h>

// The feature service: the suite's switches and their commands, shared by its processes. Results are HRESULTs.
inline constexpr GUID FEATURE_NotificationConfig = "{FEE14933-F06C-4CEF-95DA-12B8882CB587}"_guid;
inline constexpr GUID FEATURE_NotificationHold = "{1DA67085-FCEA-4266-8426-B0F348894399}"_guid;
inline constexpr GUID FEATURE_ToastSessions = "{8810B292-FE0C-4C89-9A6C-F5C9DF1D3772}"_guid;
inline constexpr GUID FEATURE_PerformanceMonitoring = "{BF54F7B1-7B7D-41D9-A155-C4D75ED6EF4D}"_guid;
inline constexpr GUID FEATURE_NetworkCost = "{4A24041D-3487-4C73-99FF-997130DF6815}"_guid;
inline constexpr GUID FEATURE_UrlRating = "{42824B0F-29ED-4776-BCD3-DBF48FB507F3}"_guid;
inline constexpr GUID FEATURE_AppCardGate = "{48203A20-2E0B-40DC-BF3E-2BB45512215F}"_guid;

struct FeatureName
{
    const wchar_t* name;
    GUID id;
};

inline constexpr FeatureName FEATURE_NAMES[] = {
    {L"NotificationConfig", FEATURE_NotificationConfig},
    {L"NotificationHold", FEATURE_NotificationHold},
    {L"ToastSessions", FEATURE_ToastSessions},
    {L"PerformanceMonitoring", FEATURE_PerformanceMonitoring},
    {L"NetworkCost", FEATURE_NetworkCost},
    {L"UrlRating", FEATURE_UrlRating},
    {L"AppCardGate", FEATURE_AppCardGate},
};

inline constexpr GUID FEATURECOMMAND_ASYNC = "{75D0C619-8C48-453C-87B3-0518AE939D06}"_guid;
inline constexpr GUID FEATURECOMMAND_SYNC = "{1E0DD420-26FA-414C-8B79-876E546AF4E1}"_guid;

inline constexpr DWORD FEATURESTATE_UNAVAILABLE = 4;

// The settings of FEATURE_NotificationHold: notifications are held while both are set.
inline constexpr Property<bool> HOLDSETTING_ACTIVE{0};
inline constexpr Property<bool> HOLDSETTING_NOTIFICATIONS{3};

// A feature's property bag.
inline constexpr Property<GUID> FEATUREBAG_ID{0};
inline constexpr Property<Ref<cf::IValueObject>> FEATUREBAG_NAME{1};
inline constexpr Property<DWORD> FEATUREBAG_STATE{2};
inline constexpr Property<uint64_t> FEATUREBAG_VERSION{5};

// A snapshot holds the current property bag.
inline constexpr CollectionProperty FEATURESNAPSHOT_DATA{0};

// The data of a notification: a change, or the completion of a command.
inline constexpr Property<GUID> FEATUREDATA_ID{0};
inline constexpr Property<int32_t> FEATUREDATA_STATUS{1};
inline constexpr Property<bool> FEATUREDATA_SETTINGSCHANGED{4};
inline constexpr ListProperty FEATUREDATA_CHANGEDKEYS{9}; // number values; absent when any setting may have changed
inline constexpr Property<GUID> FEATUREDATA_REQUESTID{10};

enum class UrlRating : DWORD
{
    Untested,
    Safe,
    Caution,
    Unsafe,
};

// The argument and the answer of FEATURE_UrlRating's command. The report is the page to open about the address.
inline constexpr Property<Ref<cf::IValueObject>> URLRATING_ADDRESS{0};
inline constexpr Property<UrlRating> URLRATING_RATING{0};
inline constexpr Property<Ref<cf::IValueObject>> URLRATING_REPORT{1};

namespace cf
{
// Called on a thread of the service, outside its locks. `result` is a finished command's answer, else null.
struct IFeatureCallback : IObject
{
    static constexpr GUID ID = "{BD4EC279-6A8A-4141-97F4-C96E5B28DDBD}"_guid;

    virtual HRESULT OnFeatureNotification(const GUID& featureId, IKeyValueCollection* data, IObject* result) = 0;
};

struct IFeatureCommandTarget : IObject
{
    static constexpr GUID ID = "{91F5D3A8-04BC-4E67-B1A2-7C8E5D6F2B30}"_guid;

    virtual HRESULT IsCommandAvailable(DWORD command, bool* out) = 0;
    virtual HRESULT ExecuteCommand(DWORD command, IKeyValueCollection* arguments, IObject** result) = 0;
};

struct IFeature : IObject
{
    static constexpr GUID ID = "{802C2879-C155-4292-B7B8-807A6A602C4E}"_guid;

    virtual HRESULT GetPropertyBag(IKeyValueCollection** out) = 0;
    virtual HRESULT GetSettings(IKeyValueCollection** out) = 0;
    virtual HRESULT GetValues(IKeyValueCollection** out) = 0;

    // Store the given entries (numbers, texts and collections of those); the others stay.
    virtual HRESULT SetSettings(IKeyValueCollection* changes) = 0;
    virtual HRESULT SetValues(IKeyValueCollection* changes) = 0;

    virtual HRESULT GetCommandTarget(IFeatureCommandTarget** out) = 0;
    virtual HRESULT RegisterCallback(IFeatureCallback* callback, DWORD* cookie) = 0;

    // Waits for a call of that callback that is under way on another thread: hold no lock that it takes.
    virtual HRESULT UnregisterCallback(DWORD cookie) = 0;

    // The request id is written before the completion can be announced to the callbacks.
    virtual HRESULT RunCommand(const GUID& commandId, IKeyValueCollection* arguments, GUID* requestId) = 0;
};

struct IFeatureSnapshot : IObject
{
    static constexpr GUID ID = "{E5176C6E-4695-49AA-9297-378FB3048696}"_guid;

    virtual HRESULT GetSnapshot(IKeyValueCollection** out) = 0;
};

// Its interface id is its object id too. A feature that is not installed answers HR_NOT_FOUND.
struct IFeatureManager : IObject
{
    static constexpr GUID ID = "{CA8F610F-7F4C-4C40-B435-5A925875B2F9}"_guid;

    virtual HRESULT GetFeature(const GUID& featureId, IFeature** out) = 0;

    // The features that are installed, under the index at which each was asked for.
    virtual HRESULT GetFeatures(const GUID* featureIds, DWORD count, IKeyValueCollection** out) = 0;

    // Answers the service once it is ready for use; gives up when `abort` is signalled or the time has passed.
    virtual HRESULT Prepare(HANDLE abort, DWORD timeout, const GUID& serviceId, IObject** out) = 0;
};
} // namespace cf
