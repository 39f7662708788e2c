#pragma once

#include <cf/Properties.h>

#include <array>
#include <optional>

// The reputation service of the community data plugin PXW.dll. Each object's id is that of its interface.

using Digest32 = std::array<BYTE, 32>; // SHA-256
using Digest16 = std::array<BYTE, 16>; // MD5

// What a result may know of a file. Times count seconds since 1970 unless noted.
enum class Fact : DWORD
{
    Path = 0,           // text
    Name = 1,           // text
    ProcessId = 3,      // 32 bits
    Sha256 = 4,         // object: cf::IBufferValue
    Md5 = 5,            // object: cf::IBufferValue
    Publisher = 11,     // text
    Signature = 12,     // text
    Version = 13,       // text
    InstalledTime = 14, // 64 bits
    LastUsedTime = 16,  // 64 bits
    Location = 18,      // text: where the file came from, URL-encoded
    IsStartup = 19,     // 32 bits, like all ratings
    CpuRating = 20,
    MemoryRating = 21,
    PerformanceRating = 22,
    FirstSeenTime = 25, // 64 bits: a FILETIME
    AgeRating = 27,
    PrevalenceRating = 28,
    TrustRating = 29,
    UserTrustRating = 32,
    Flags = 34,        // 32 bits
    Actions = 36,      // list of collections with the ACTIONKEY_ values
    Connections = 37,  // list of texts: "[protocol:address:port]"
    UsageCpu = 42,     // 32 bits: per cent
    UsageMemory = 43,  // 32 bits: megabytes
    UsageHandles = 44, // 32 bits
    UsageIoRead = 45,  // 64 bits: megabytes
    UsageIoWrite = 46, // 64 bits: megabytes
    UsageTime = 48,    // 64 bits
    ImageContextRating = 52,
};

// The value of Fact::UserTrustRating for a file that the user has vouched for.
inline constexpr DWORD USERRATING_TRUSTED = 3;

using TextValueProperty = Property<Ref<cf::IValueObject>>;

inline constexpr TextValueProperty ACTIONKEY_KIND{1};
inline constexpr TextValueProperty ACTIONKEY_TARGET{3};

// One request of IReputation::SubmitUserRatings.
inline constexpr Property<Ref<cf::IBufferValue>> RATINGKEY_DIGEST32{0};
inline constexpr TextValueProperty RATINGKEY_PATH{1};
inline constexpr Property<DWORD> RATINGKEY_LEVEL{2};
inline constexpr Property<int16_t> RATINGKEY_ACCEPTED{3}; // the service's answer

// Any other level withdraws the user's trust.
inline constexpr DWORD RATINGLEVEL_TRUST = 1;

enum class PathKind : DWORD
{
    File = 2,
};

enum class QueryKind : DWORD
{
    Reputation = 2,
    WithLineage = 3,
};

// What is known of one file. A fact that is not known answers HR_NOT_FOUND.
struct IReputationResult : cf::IObject
{
    static constexpr GUID ID = "{09E3CAFD-2F13-4CE4-9043-20C967F37DBF}"_guid;

    virtual HRESULT GetList(Fact fact, cf::IObjectList** out) = 0;
    virtual HRESULT GetObject(Fact fact, cf::IObject** out) = 0;
    virtual HRESULT GetText(Fact fact, cf::IValueObject** out) = 0;
    virtual HRESULT GetDword(Fact fact, DWORD* out) = 0;
    virtual HRESULT GetQword(Fact fact, uint64_t* out) = 0;
};

struct IReputationResultList : cf::IObject
{
    static constexpr GUID ID = "{7A4C1E68-93D5-4B27-8F0A-C25E6D91B3F4}"_guid;

    virtual HRESULT GetCount(DWORD* out) = 0;
    virtual HRESULT GetEntry(DWORD index, IReputationResult** out) = 0;
};

// The file itself, then the program that created it, and so on back to the origin.
struct IReputationLineage : IReputationResultList
{
    static constexpr GUID ID = "{B7E7866A-5D99-4431-9DAD-11E50364058E}"_guid;
};

// How the scan engine fills a newly created result or lineage with what it saved at the time of a detection:
// a file's record or its "lineage" array, as docs/reputation-data.md describes them.
struct IReputationImport : cf::IObject
{
    static constexpr GUID ID = "{E2B90D47-1C6F-4A38-95D1-7F08A4C36E5B}"_guid;

    virtual HRESULT Import(const char* json) = 0;
};

struct IAsyncResultSink : cf::IObject
{
    static constexpr GUID ID = "{58F3A6C2-D04B-4E91-B7A5-3C19E82F60D7}"_guid;

    // Entry 0 of the details is the file. They are null when `code` is a failure.
    virtual HRESULT OnResult(IReputationResultList* details, HRESULT code) = 0;
};

// Answers for the file that the setters have named. The first setter after a question begins a new file.
// A digest counts for more than a path, at which another file may lie by now.
struct IReputation : cf::IObject
{
    static constexpr GUID ID = "{482E1061-626D-4FDF-B1AA-5D969431D4C4}"_guid;

    virtual HRESULT SetFileDigest16(const Digest16& digest) = 0;
    virtual HRESULT SetFileDigest32(const Digest32& digest) = 0;
    virtual HRESULT SetFilePath(PathKind kind, const wchar_t* path) = 0;

    // HR_FILE_NOT_FOUND for a file that is neither on the disk nor known by its digest.
    virtual HRESULT Query(IReputationResult** out, QueryKind kind) = 0;

    // After a query with lineage.
    virtual HRESULT GetLineage(IReputationLineage** out) = 0;
    virtual HRESULT SubmitUserRatings(cf::IObjectList* requests) = 0;

    // Answers once, on a thread of the service, and holds the sink until then.
    virtual HRESULT RequestDetails(IAsyncResultSink* sink) = 0;

    // Drops the requests that wait, and waits for an answer that is being delivered: hold no lock that a sink takes.
    virtual HRESULT Close() = 0;
};

// Nothing, or null, for a fact that is not known.
inline std::optional<DWORD> ReadDword(IReputationResult& result, Fact fact)
{
    DWORD value = 0;
    return SUCCEEDED(result.GetDword(fact, &value)) ? std::optional(value) : std::nullopt;
}

inline std::optional<uint64_t> ReadQword(IReputationResult& result, Fact fact)
{
    uint64_t value = 0;
    return SUCCEEDED(result.GetQword(fact, &value)) ? std::optional(value) : std::nullopt;
}

inline std::optional<CStringW> ReadText(IReputationResult& result, Fact fact)
{
    Ref<cf::IValueObject> value;
    return SUCCEEDED(result.GetText(fact, &value)) && value ? std::optional<CStringW>(value->GetText()) : std::nullopt;
}

inline Ref<cf::IBufferValue> ReadBuffer(IReputationResult& result, Fact fact)
{
    Ref<cf::IObject> object;
    result.GetObject(fact, &object);
    return object.As<cf::IBufferValue>();
}

inline Ref<cf::IObjectList> ReadList(IReputationResult& result, Fact fact)
{
    Ref<cf::IObjectList> list;
    result.GetList(fact, &list);
    return list;
}
