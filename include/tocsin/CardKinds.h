#pragma once

#include <windows.h>

#include <cstdint>

// The closed sets of a card's data. docs/card-page.md says what each value does on the page.

// Chooses the card's document.
enum class CardKind : DWORD
{
    FileDetails = 0,
    DownloadAdvisor = 1,
    Signature = 2,
    Behavioural = 3,
    Exploit = 4,
    QuarantineOptions = 7,
    FirewallAlert = 8,
    Unknown = 0xFFFFFFFF,
};

// Chooses the page's layout. A card starts with the page kind of its own number.
enum class PageKind : int16_t
{
    None = -1,
    FileDetails = 0,
    Download = 1,
    Signature = 2,
    Behavioural = 3,
    Exploit = 4,
    FileOrigin = 5,
    Generic = 6,
    Quarantine = 7,
    Firewall = 8,
};

enum class DetectionType : DWORD
{
    None = 0,
    Signature = 1,
    SourceRecord = 2,
    BehaviouralRisk = 3,
    BehaviouralFile = 4,
    SuspiciousActivity = 5, // always shown on the generic page
    Exploit = 6,
};

// Which view of its subject a card shows. The values are bits, and None has them all.
enum class CardStatus : int16_t
{
    None = -1,
    Default = 0,
    FileDetails = 0x01,
    ThreatDetails = 0x02,
    History = 0x04,
    HistoryDetails = ThreatDetails | History,
    Browse = 0x08,
    Options = 0x10,
    HistoryOptions = Options | History,
    DownloadMessage = 0x20,
};
DEFINE_ENUM_FLAG_OPERATORS(CardStatus)

// The choices that a card offers, one bit each. A single bit also names the recommended or the default choice.
enum class CardButtons : DWORD
{
    None = 0,
    Block = 0x1,
    Allow = 0x2,
    Delete = 0x4,
    Close = 0x8, // alone, it makes a card that only informs
    Restore = 0x10,
    RemoveFromHistory = 0x20,
    Submit = 0x40,
    Exclude = 0x80,
    RestoreAndExclude = 0x100,
    Review = 0x200,
    RepairTool = 0x400,
    AllowAlways = 0x1000,
    PermitOnce = 0x2000,
    PermitInstance = 0x4000,
    BlockAlways = 0x8000,
    BlockOnce = 0x10000,
    BlockInstance = 0x20000,
    ManualConfigure = 0x40000,
    AutoConfigure = 0x80000,
    PermitTraffic = 0x100000,
    Terminate = 0x200000,
    Unspecified = 0xFFFFFFFF,
};
DEFINE_ENUM_FLAG_OPERATORS(CardButtons)

// Whether the layout offers anything but closing the card.
inline bool OffersAction(CardButtons layout)
{
    return (layout & ~CardButtons::Close) != CardButtons::None;
}

inline bool OffersRestore(CardButtons layout)
{
    return (layout & (CardButtons::Restore | CardButtons::RestoreAndExclude)) != CardButtons::None;
}

// The numbered elements of the page, whose ids are "element_<number>". The owner reads the user's choice
// as one of these. Numbers without a name have no element.
enum class CardElement : DWORD
{
    None = 0,
    Option = 2,
    Help = 3,
    LocateFile = 4,
    CheckNow = 5,
    UserTrust = 6,
    Settings = 7,
    ThreatInfo = 8,
    Cancel = 13, // also the answer of a card that was closed without a choice
    Allow = 14,
    Block = 15,
    Delete = 16,
    Restore = 17,
    RemoveFromHistory = 18,
    Submit = 19,
    Exclude = 20,
    ThreatName = 21,
    RestoreAndExclude = 22,
    Review = 23,
    Quarantine = 24,
    RepairTool = 25,
    Replaced = 26, // no element: the answer of a card that gave way to another of the same file
    AllowAlways = 27,
    PermitOnce = 28,
    PermitInstance = 29,
    BlockAlways = 30,
    BlockOnce = 31,
    BlockInstance = 32,
    ManualConfigure = 33,
    AutoConfigure = 34,
    PermitTraffic = 35,
    Terminate = 36,
    Options = 37,
    Copy = 38,
    Details = 40,
    AltAllow = 43,
    AltBlock = 44,
    AltDelete = 45,
    SiteReport = 46,
    ToggleExclusion = 47,
};
inline constexpr DWORD CARD_ELEMENT_COUNT = 49;

enum class CloseMode : DWORD
{
    Free = 0,
    Locked = 1,  // only a choice on the card closes it
    Confirm = 2, // the page asks first
};

// A check box of the firewall card.
enum class FirewallOption : int16_t
{
    Unchecked = 1,
    Checked = 2,
};

// What the firewall asks about, which chooses the rows that describe the event.
enum class FirewallRule : DWORD
{
    Connection = 1,
    UnknownModules = 2,
    Listening = 3,
    ChangedModules = 5,
    None = 13,
    ProgramControl = 100,
    InputMonitoring = 101,
    CodeInjection = 102,
    DirectNetworkAccess = 103,
    ComponentUse = 104,
    WindowMessage = 105,
    ProgramLaunch = 106,
};

// The firewall's own finding about an event.
inline constexpr DWORD FWSEVERITY_ORDINARY = 1;
inline constexpr DWORD FWSEVERITY_FIRST_HIGH = 3;
inline constexpr DWORD FWSEVERITY_LAST_HIGH = 5;

// What a reputation level means for the user.
enum class Verdict : DWORD
{
    Unknown = 0,
    Good = 1,
    Unproven = 2,
    Bad = 3,
};

// A step on one of the reputation service's scales, which CardProperties.h gives beside each key.
using Rating = int16_t;
inline constexpr Rating NOT_RATED = -1;

inline constexpr Rating TRUST_UNKNOWN = 0;
inline constexpr Rating TRUST_UNPROVEN = 1;
inline constexpr Rating TRUST_BAD = 2;
inline constexpr Rating TRUST_POOR = 3;
inline constexpr Rating TRUST_FAVOURABLE = 4;
inline constexpr Rating TRUST_GOOD = 5;
inline constexpr Rating TRUST_TRUSTED = 6;

inline constexpr Rating USERTRUST_NONE = 0;
inline constexpr Rating USERTRUST_TRUSTED = 3;

inline constexpr Rating RISK_LOW = 0;
inline constexpr Rating RISK_MEDIUM = 1;
inline constexpr Rating RISK_HIGH = 2;
inline constexpr Rating RISK_SUSPECTED = 3;

inline constexpr Rating SITE_UNTESTED = 0;
inline constexpr Rating SITE_SAFE = 1;
inline constexpr Rating SITE_CAUTION = 2;
inline constexpr Rating SITE_UNSAFE = 3;
