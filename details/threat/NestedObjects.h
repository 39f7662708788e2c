#pragma once

#include <avgate/ThreatRecord.h>

// The objects inside a threat record. Most records lack most of them, so an absence is not traced. An object of
// another kind answers E_NOINTERFACE, except where a list was asked for: E_FAIL.
HRESULT GetNestedRecord(IThreatRecord* record, DWORD key, Ref<IThreatRecord>& out);
HRESULT GetNestedThreatList(IThreatRecord* record, DWORD key, Ref<IThreatObjectList>& out);
HRESULT GetNestedPropertyObject(IThreatRecord* record, DWORD key, Ref<IThreatPropertyObject>& out);

// The values of a property object in a new collection.
HRESULT GetNestedPropertyCollection(IThreatRecord* record, DWORD key, CProperties& out);

HRESULT GetListRecord(IThreatObjectList& list, DWORD index, Ref<IThreatRecord>& out);

// Those elements that are records, in order; none for a null list.
std::vector<Ref<IThreatRecord>> RecordsOf(IThreatObjectList* list);

// A plain value of a record; nothing when it is absent or of another kind.
template <class T>
std::optional<T> ReadValue(IThreatRecord& record, Property<T> key)
{
    const auto ifFound = [](HRESULT result, auto& value) {
        return SUCCEEDED(result) ? std::optional(static_cast<T>(value)) : std::nullopt;
    };
    if constexpr (std::is_same_v<T, CStringW>)
    {
        Ref<cf::IValueObject> text;
        return SUCCEEDED(record.GetString(key.id, &text)) && text ? std::optional<T>(text->GetText()) : std::nullopt;
    }
    else if constexpr (T value{}; std::is_same_v<T, bool>)
        return ifFound(record.GetBool(key.id, &value), value);
    else if constexpr (std::is_same_v<T, GUID>)
        return ifFound(record.GetGuid(key.id, &value), value);
    else if constexpr (std::is_same_v<T, uint64_t>)
        return ifFound(record.GetQword(key.id, &value), value);
    else
    {
        DWORD number = 0;
        return ifFound(record.GetDword(key.id, &number), number);
    }
}

// Empty when it is absent.
CStringW GetThreatStringText(IThreatRecord& record, Property<CStringW> key);

ThreatType GetThreatType(IThreatRecord& threat);
bool HasThreatFlag(IThreatRecord& threat, DWORD flag);
