#pragma once

// The members of the argument of "composeUI". Some numbers mean different things in different layouts and
// have a name for each. A field named …Id gives a control the id by which the card will know it.
enum class Field
{
    Style = 0,

    // The file
    Finding = 1,
    Path = 4,
    NamesThreat = 5,
    Subject = 6,
    LocateId = 7,
    Prevalence = 8,
    Age = 9,
    Location = 50,
    Occurrences = 77,
    NeedsRestart = 85,

    // File details and file origin
    Installed = 2,
    Dates = 2,
    LastUsed = 3,
    OriginSummary = 3,
    OriginMarker = 10,
    AddressState = 11,
    Address = 12,
    SiteReportId = 13,
    SiteReportState = 14,
    DisplayAddress = 15,
    Lineage = 16,
    MailVisibility = 17,
    MailState = 18,
    MailText = 19,
    MailSender = 20,
    MailAddresses = 21,
    SectionMarker = 22,
    SectionOptions = 23,
    SectionLists = 24,
    Signature = 45,
    Version = 46,
    UserTrustId = 47,
    CheckNowId = 48,
    FileName = 74,

    // Download: one row of choices for a doubtful file and one for a good one
    OptionVisibility = 25,
    OptionId = 26,
    DoubtfulBlockId = 29,
    DoubtfulAllowId = 30,
    GoodAllowId = 31,
    GoodBlockId = 32,
    DoubtfulDeleteId = 33,
    GoodDeleteId = 60,
    DownloadSettingsId = 61,

    // Remediation
    SubmitState = 27,
    ExcludeId = 37,
    RestoreId = 40,
    ThreatSummary = 49,
    ReviewId = 51,
    RepairToolId = 52,
    DeleteId = 53,
    RestoreAndExcludeId = 55,
    RemoveFromHistoryId = 56,
    BlockId = 57,
    AllowId = 58,
    SubmitId = 59,
    DetectionMethod = 86,

    // Generic and quarantine
    ExclusionAdviceVisibility = 25,
    ExcludedName = 26,
    ExcludeVisibility = 27,
    QuarantineId = 34,
    DismissId = 35,
    GenericSettingsId = 36,
    Brand = 38,
    QuarantineExplanation = 73,

    // Firewall
    Title = 1,
    EventTime = 3,
    Rule = 10,
    ProgramDetailsId = 13,
    Program = 16,
    EventDetailVisibility = 25,
    EventDetail = 26,
    EventTimeVisibility = 27,
    AllowAlwaysId = 62,
    PermitOnceId = 63,
    PermitInstanceId = 64,
    BlockAlwaysId = 65,
    BlockOnceId = 66,
    BlockInstanceId = 67,
    ManualConfigureId = 68,
    AutoConfigureId = 69,
    PermitTrafficId = 70,
    TerminateId = 71,
    DontAskVisibility = 75,
    DontAskChecked = 76,

    // Footer
    CancelId = 28,
    CopyId = 39,
    FirstLinkId = 41,
    FirstLinkVisibility = 42,
    DetailsId = 43,
    SecondLinkId = 43,
    SecondLinkVisibility = 44,
    HelpId = 72,
    FooterText1 = 79,
    FooterText3 = 80,
    FooterText2 = 81,
    FooterText4 = 82,
    CloseMode = 83,
    CloseQuestion = 84,
};

// The three numbers by which the page tells its layouts apart.
struct PageLayout
{
    int pageStyle;
    int contentStyle;
    int footerStyle;
};

inline constexpr PageLayout LAYOUT_FILEDETAILS{1, 17, 15};
inline constexpr PageLayout LAYOUT_FILEORIGIN{2, 18, 16};
inline constexpr PageLayout LAYOUT_DOWNLOAD{2, 1, 16};
inline constexpr PageLayout LAYOUT_REMEDIATION{2, 21, 16};
inline constexpr PageLayout LAYOUT_QUARANTINE{2, 20, 16};
inline constexpr PageLayout LAYOUT_GENERIC{3, 22, 16};
inline constexpr PageLayout LAYOUT_FIREWALL{5, 19, 16};
inline constexpr int PAGESTYLE_FOOTER = 4;

// Which of the suite's settings the card's settings link stands for.
enum class SettingsKind
{
    Performance = 1,
    Download = 2,
    Firewall = 3,
    Behaviour = 4,
};

constexpr const char* ShownIf(bool isShown)
{
    return isShown ? "show" : "hide";
}

// The state of a row that the page passes over unless there is something for it.
constexpr const char* KeptIf(bool isKept)
{
    return isKept ? "" : "pass";
}

constexpr const char* EmptinessMarker(bool isEmpty)
{
    return isEmpty ? "empty" : "notempty";
}
