#pragma once

#include <cf/Properties.h>

// The things that a threat touched, and the actions that a program was seen to take.

enum class ItemCategory : DWORD
{
    None = 0,
    RegistryEntry = 2000,
    File,
    Process,
    SettingsFile,
    BatchFile,
    Service,
    InfectedFile,
    Component,
    HostsEntry,
    Folder,
    NetworkProvider,
    NetworkOther,
    Other,
    Cookie,
    BrowserSetting,
};

// What the engine set out to do with an item. Every other value removes it.
enum class ItemAction : int32_t
{
    Remove = 0,
    Repair = 1,
    Terminate = 6,
    Suspend = 7,
    StopService = 8,
    Reset = 9,
};

enum class ItemState : int32_t
{
    Pending = 1,
    NotFound = 2,
    Done = 3,
    Resolved = 4,
    Untouched = 5,
    Failed = 1000, // and every value above
    AccessDenied = 1006,
    InUse = 1019,
    Protected = 1024,
};

enum class ItemKind : DWORD
{
    RunKey = 2,
    RunOnceKey = 3,
    StartupFolder = 5,
    LogonScript = 8,
    ShellExtension = 10,
    Driver = 11,
    Service = 16,
    ScheduledTask = 18,
    BrowserAddOn = 21,
    Shortcut = 27,
    Unknown = 0xFFFFFFFF,
};

inline constexpr Property<ItemCategory> ITEMKEY_CATEGORY{0};
inline constexpr Property<CStringW> ITEMKEY_PATH{1};
inline constexpr Property<ItemAction> ITEMKEY_ACTION{2};
inline constexpr Property<ItemState> ITEMKEY_STATE{4};
inline constexpr Property<CStringW> ITEMKEY_ACCESS{5}; // SDDL
inline constexpr Property<ItemKind> ITEMKEY_KIND{12};
inline constexpr DWORD ITEMKEY_EVENT = 13; // properties, with the EVENTKEY_ values
inline constexpr Property<CStringW> ITEMKEY_DETAIL{16};
inline constexpr Property<DWORD> ITEMKEY_MOREVALUES{17}; // beyond the first; absent for an item without values

enum class EventCategory : int32_t
{
    Registry = 1,
    Network = 2,
    Startup = 3,
    Service = 4,
    Process = 5,
    SystemSetting = 6,
    BrowserSetting = 7,
    Other = 8,
};

// Which of the keys below describe an event.
enum class EventDetail : int32_t
{
    None = 0,
    ProcessChain = 1,
    RegistryLocation = 2,
    StartupLocation = 3,
    NetworkProvider = 4,
    BrowserAddOn = 7,
    TargetProcess = 9,
    TargetWindow = 10,
};

inline constexpr Property<CStringW> EVENTKEY_PROCESSNAME{10001};
inline constexpr Property<DWORD> EVENTKEY_PROCESSID{10002};
inline constexpr Property<uint64_t> EVENTKEY_TIME{10005}; // a FILETIME
inline constexpr Property<int32_t> EVENTKEY_TYPE{100001};
inline constexpr Property<EventCategory> EVENTKEY_CATEGORY{100002};
inline constexpr Property<EventDetail> EVENTKEY_DETAILKIND{100003};
inline constexpr Property<CStringW> EVENTKEY_PATH{101001};
inline constexpr Property<CStringW> EVENTKEY_NEXTPATH{101002};
inline constexpr Property<CStringW> EVENTKEY_LOCATION{102001};
inline constexpr Property<CStringW> EVENTKEY_VALUENAME{103001};
inline constexpr Property<CStringW> EVENTKEY_ADDONID{104001};
inline constexpr Property<CStringW> EVENTKEY_ADDONPATH{104002};
inline constexpr Property<CStringW> EVENTKEY_PROVIDERPATH{105001};
inline constexpr Property<CStringW> EVENTKEY_PROTOCOL{105002};
inline constexpr Property<CStringW> EVENTKEY_TARGETPATH{106001};
inline constexpr Property<DWORD> EVENTKEY_TARGETID{106003};
