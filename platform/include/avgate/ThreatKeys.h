#pragma once

#include <cf/Properties.h>

// The keys of the scan engine's records. A plain number names a nested object, whose kind the comment gives.
// A threat has one of three forms, which use the same numbers for different things.

enum class ThreatType : int32_t
{
    Unknown = -1,
    Standard = 0, // files, registry entries and the like, each an item of its own
    Archive = 1,  // a chain of files, each inside the next
    MailAttachment = 2,
    Mailbox = 3, // several such chains, like the container
    MasterBootRecord = 4,
    BootRecord = 5,
    Container = 7,
};

enum class ThreatState : int32_t
{
    Removed = 0,
    Repaired = 1,
    Unresolved = 2,
    Failed = 3,
    Excluded = 4,
    Ignored = 5,
    Blocked = 6,
    PartlyRemoved = 1000,
    NeedsRepairTool = 1001,
    NeedsManualRemoval = 1002,
    AccessDenied = 1003,
    Interrupted = 1004,
};

// What was done with an archive, an attachment or a boot record as a whole.
enum class ChainAction : DWORD
{
    None = 0,
    Repaired = 1,
    Removed = 2,
    Unknown = 0xFFFF,
};

inline constexpr DWORD THREATFLAG_HEURISTIC = 0x08;
inline constexpr DWORD THREATFLAG_REPUTATION = 0x80;

// A threat that a scan found
inline constexpr Property<GUID> THREATKEY_GUID{0};
inline constexpr Property<ThreatType> THREATKEY_TYPE{1};
inline constexpr Property<ThreatState> THREATKEY_STATE{2};
inline constexpr Property<DWORD> THREATKEY_ID{3};
inline constexpr Property<CStringW> THREATKEY_NAME{4};   // a container's is its path
inline constexpr Property<DWORD> THREATKEY_FOUNDTIME{7}; // seconds since 1970, like the next
inline constexpr Property<DWORD> THREATKEY_LASTUSEDTIME{8};
inline constexpr Property<DWORD> THREATKEY_LEVEL{9};
inline constexpr DWORD THREATKEY_DEPENDENCY = 10; // record, with DEPENDENCYKEY_COUNT
inline constexpr Property<DWORD> THREATKEY_FLAGS{13};
inline constexpr Property<bool> THREATKEY_NEEDSRESTART{14};
inline constexpr DWORD THREATKEY_PATHS = 16; // list of texts
inline constexpr Property<ChainAction> THREATKEY_CHAINACTION{17};
inline constexpr Property<CStringW> THREATKEY_MAILSUBJECT{19};
inline constexpr Property<CStringW> THREATKEY_MAILSENDER{20};
inline constexpr Property<CStringW> THREATKEY_MAILRECIPIENTS{21};
inline constexpr Property<CStringW> THREATKEY_BOOTDRIVE{26};
inline constexpr DWORD THREATKEY_ITEMCOUNTS = 34;         // record: the number of items under each ItemCategory
inline constexpr Property<CStringW> THREATKEY_ACCESS{35}; // SDDL
inline constexpr Property<DWORD> THREATKEY_PRIMARYCATEGORY{37};
inline constexpr Property<DWORD> THREATKEY_SECONDARYCATEGORY{38};
inline constexpr Property<CStringW> THREATKEY_LABEL{39};
inline constexpr Property<DWORD> THREATKEY_LABELLANGUAGE{40};
inline constexpr Property<CStringW> THREATKEY_DRIVE{44};
inline constexpr DWORD THREATKEY_ITEMLISTS = 48; // record whose entries are lists of items
inline constexpr DWORD THREATKEY_CONTENTS = 50;  // list of the threats inside a container
inline constexpr Property<DWORD> THREATKEY_RESOLVEDCOUNT{51};
inline constexpr Property<DWORD> THREATKEY_UNRESOLVEDCOUNT{52};
inline constexpr DWORD THREATKEY_COMMUNITY = 61; // record: what was known of the file when it was detected
inline constexpr Property<DWORD> THREATKEY_AWAITSUSER{0xFFFF};

inline constexpr Property<DWORD> DEPENDENCYKEY_COUNT{8};
inline constexpr DWORD ITEMLISTKEY_FIRST = 0; // the list whose items may carry events

// A threat that is one file with its source
inline constexpr Property<CStringW> SOURCETHREATKEY_PATH{0};
inline constexpr Property<CStringW> SOURCETHREATKEY_NAME{2};
inline constexpr Property<DWORD> SOURCETHREATKEY_CATEGORY{4}; // of the primary table
inline constexpr Property<CStringW> SOURCETHREATKEY_LABEL{5};
inline constexpr Property<DWORD> SOURCETHREATKEY_LABELLANGUAGE{6};
inline constexpr Property<DWORD> SOURCETHREATKEY_LEVEL{8};
inline constexpr Property<CStringW> SOURCETHREATKEY_ACCESS{9}; // SDDL
inline constexpr DWORD THREATKEY_SOURCE = 19;                  // properties, with SOURCEPROP_SOURCE

// A program that was caught by its behaviour
inline constexpr DWORD BEHAVIOURKEY_PROGRAM = 0; // record, with the PROGRAMKEY_ values
inline constexpr DWORD BEHAVIOURKEY_HELPERS = 3; // list of more such records
inline constexpr DWORD BEHAVIOURKEY_RELATED = 4; // list of threats that a scan found
inline constexpr Property<DWORD> BEHAVIOURKEY_ID{6};
inline constexpr Property<bool> BEHAVIOURKEY_NEEDSRESTART{8};

inline constexpr Property<CStringW> PROGRAMKEY_PATH{0};
inline constexpr DWORD PROGRAMKEY_EVENTS = 6; // list of properties, with the EVENTKEY_ values

inline constexpr Property<CStringW> COMMUNITYKEY_PATH{1};
inline constexpr DWORD COMMUNITYKEY_SOURCE = 9;                 // properties, with SOURCEPROP_SOURCE
inline constexpr DWORD COMMUNITYKEY_REPUTATION = 14;            // properties, for an IReputationResult
inline constexpr DWORD COMMUNITYKEY_LINEAGE = 15;               // properties, for an IReputationLineage
inline constexpr Property<uint64_t> COMMUNITYKEY_FIRSTSEEN{22}; // a FILETIME
inline constexpr Property<DWORD> COMMUNITYKEY_PREVALENCE{23};

inline constexpr DWORD SOURCEKEY_DIGEST16 = 1; // cf::IBufferValue
inline constexpr DWORD SOURCEKEY_DIGEST32 = 3; // cf::IBufferValue
inline constexpr DWORD SOURCEKEY_LOCATION = 5; // URL-encoded text
