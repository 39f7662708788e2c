/*
 * Turns a JSON record into a collection of typed facts. A table pairs a place in the record with a
 * fact number and a parser, and one loop walks that table, so another plain field needs little
 * more than another row. For a known file the record's facts go in first, and what is known of the
 * file itself is then written over them. Malformed values are reported by throwing, so callers
 * need a handler around both public functions.
 */
#include "Facts.h"

#include <cf/Paths.h>
#include <cf/Text.h>
#include <cf/Time.h>

namespace pxw
{
namespace
{
uint64_t ParseSeconds(const Json& value)
{
    return SecondsFromFileTime(ParseFileTime(value));
}

CStringW ParseText(const Json& value)
{
    return FromUtf8(value.get<std::string>());
}

DWORD ParseFlag(const Json& value)
{
    return value.get<bool>();
}

// The kind is required, and at() throws without it. The target is optional and is left unset when
// absent.
Ref<cf::IObject> ParseAction(const Json& value)
{
    const auto action = CProperties::Create();
    action.Set(ACTIONKEY_KIND, cf::CreateStringValue(ParseText(value.at("kind"))));
    if (value.contains("target"))
        action.Set(ACTIONKEY_TARGET, cf::CreateStringValue(ParseText(value["target"])));
    return action.Collection();
}

// Protocol "tcp", address "host" and port 443 become the text [tcp:host:443]. All three keys are
// required.
Ref<cf::IObject> ParseConnection(const Json& value)
{
    return cf::CreateStringValue(Formatted(L"[%s:%s:%u]", ParseText(value.at("protocol")),
                                           ParseText(value.at("address")), ToNumber<WORD>(value.at("port"))));
}

template <auto PARSE_ITEM>
Ref<cf::IObjectList> ParseList(const Json& value)
{
    const Ref<cf::IObjectList> list = cf::CreateObjectList();
    // get_ref throws if the value is not an array, so a lone object is refused rather than taken
    // as a list of one.
    for (const Json& item : value.get_ref<const Json::array_t&>())
    {
        if (!list->Append(PARSE_ITEM(item).Get()))
            throw std::bad_alloc();
    }
    return list;
}

// The parser's return type also picks the type of the key. ParseFlag returns a DWORD, so a flag is
// stored as a DWORD of 0 or 1 and not as a boolean.
template <auto PARSE>
void Store(const CProperties& facts, Fact fact, const Json& value)
{
    facts.Set(KeyOf<decltype(PARSE(value))>(fact), PARSE(value));
}

struct RecordField
{
    const char* pointer;
    Fact fact;
    void (*store)(const CProperties& facts, Fact fact, const Json& value);
};

constexpr RecordField RECORD_FIELDS[] = {
    {"/name", Fact::Name, Store<ParseText>},
    {"/publisher", Fact::Publisher, Store<ParseText>},
    {"/signature", Fact::Signature, Store<ParseText>},
    {"/version", Fact::Version, Store<ParseText>},
    {"/location", Fact::Location, Store<ParseText>},
    {"/startup", Fact::IsStartup, Store<ParseFlag>},
    {"/firstSeen", Fact::FirstSeenTime, Store<ParseFileTime>},
    {"/age", Fact::AgeRating, Store<ToNumber<DWORD>>},
    {"/prevalence", Fact::PrevalenceRating, Store<ToNumber<DWORD>>},
    {"/trust", Fact::TrustRating, Store<ToNumber<DWORD>>},
    {"/cpuRating", Fact::CpuRating, Store<ToNumber<DWORD>>},
    {"/memoryRating", Fact::MemoryRating, Store<ToNumber<DWORD>>},
    {"/performanceRating", Fact::PerformanceRating, Store<ToNumber<DWORD>>},
    {"/imageContext", Fact::ImageContextRating, Store<ToNumber<DWORD>>},
    {"/flags", Fact::Flags, Store<ToNumber<DWORD>>},
    {"/actions", Fact::Actions, Store<ParseList<ParseAction>>},
    {"/connections", Fact::Connections, Store<ParseList<ParseConnection>>},
    {"/usage/time", Fact::UsageTime, Store<ParseSeconds>},
    {"/usage/processId", Fact::ProcessId, Store<ToNumber<DWORD>>},
    {"/usage/cpu", Fact::UsageCpu, Store<ToNumber<DWORD>>},
    {"/usage/memory", Fact::UsageMemory, Store<ToNumber<DWORD>>},
    {"/usage/handles", Fact::UsageHandles, Store<ToNumber<DWORD>>},
    {"/usage/ioRead", Fact::UsageIoRead, Store<ToNumber<uint64_t>>},
    {"/usage/ioWrite", Fact::UsageIoWrite, Store<ToNumber<uint64_t>>},
};

// An empty text leaves the fact as it is, so a file that names no publisher keeps the one from its
// record.
void SetText(const CProperties& facts, Fact fact, const CStringW& text)
{
    if (!text.IsEmpty())
        facts.Set(KeyOf<CStringW>(fact), text);
}

template <class Digest>
void SetDigest(const CProperties& facts, Fact fact, const std::optional<Digest>& digest)
{
    if (digest)
        facts.Set(KeyOf<Ref<cf::IBufferValue>>(fact), cf::CreateBufferValue(*digest));
}
} // namespace

CProperties FactsOfRecord(const Json& record)
{
    if (!record.is_object())
        throw std::invalid_argument("not a record: " + record.dump());

    const auto facts = CProperties::Create();
    for (const RecordField& field : RECORD_FIELDS)
    {
        // Fields are optional. The test is also false when a parent such as "/usage" is missing,
        // and it must come first because the lookup after it expects the place to exist.
        if (const Json::json_pointer pointer(field.pointer); record.contains(pointer))
            field.store(facts, field.fact, record[pointer]);
    }
    return facts;
}

CProperties FactsOfFile(const KnownFile& file)
{
    const CProperties facts = FactsOfRecord(file.record);
    SetDigest(facts, Fact::Sha256, file.identity.sha256);
    SetDigest(facts, Fact::Md5, file.identity.md5);
    SetText(facts, Fact::Path, file.identity.path);
    // For a path ending in "tool.exe", a record name of "Tool" is replaced by "tool.exe".
    if (cf::CPathParts parts; parts.Set(file.identity.path))
        SetText(facts, Fact::Name, parts.GetFileName());

    if (file.onDisk)
    {
        SetText(facts, Fact::Publisher, file.onDisk->publisher);
        SetText(facts, Fact::Version, file.onDisk->version);
        facts.Set(KeyOf<uint64_t>(Fact::InstalledTime), file.onDisk->created);
        facts.Set(KeyOf<uint64_t>(Fact::LastUsedTime), file.onDisk->lastUsed);
    }
    return facts;
}
} // namespace pxw
