#include "details/threat/NestedObjects.h"

#include <cf/Guard.h>

namespace
{
// `otherKind` answers an object that is not of the kind asked for.
template <class Interface>
HRESULT GetNested(IThreatRecord* record, DWORD key, ThreatObjectType type, Ref<Interface>& out,
                  HRESULT otherKind = E_NOINTERFACE)
{
    out.Reset();
    RETURN_HR_IF(E_INVALIDARG, !record);

    Ref<cf::IObject> object;
    RETURN_IF_FAILED_EXPECTED(record->GetObject(key, type, &object));
    RETURN_HR_IF(E_FAIL, !object);
    out = object.As<Interface>();
    RETURN_HR_IF(otherKind, !out);
    return S_OK;
}
} // namespace

HRESULT GetNestedRecord(IThreatRecord* record, DWORD key, Ref<IThreatRecord>& out)
{
    return GetNested(record, key, ThreatObjectType::Record, out);
}

HRESULT GetNestedThreatList(IThreatRecord* record, DWORD key, Ref<IThreatObjectList>& out)
{
    return GetNested(record, key, ThreatObjectType::List, out, E_FAIL);
}

HRESULT GetNestedPropertyObject(IThreatRecord* record, DWORD key, Ref<IThreatPropertyObject>& out)
{
    return GetNested(record, key, ThreatObjectType::Properties, out);
}

HRESULT GetNestedPropertyCollection(IThreatRecord* record, DWORD key, CProperties& out)
{
    return Guarded([&] {
        Ref<IThreatPropertyObject> properties;
        RETURN_IF_FAILED_EXPECTED(GetNestedPropertyObject(record, key, properties));
        out = CProperties::Create();
        return TraceIfFailed(properties->CopyTo(out.Collection()));
    });
}

HRESULT GetListRecord(IThreatObjectList& list, DWORD index, Ref<IThreatRecord>& out)
{
    out.Reset();
    Ref<cf::IObject> object;
    RETURN_IF_FAILED(list.GetItem(index, ThreatObjectType::Record, &object));
    out = object.As<IThreatRecord>();
    RETURN_HR_IF(E_NOINTERFACE, !out);
    return S_OK;
}

std::vector<Ref<IThreatRecord>> RecordsOf(IThreatObjectList* list)
{
    DWORD count = 0;
    if (!list || FAILED(TraceIfFailed(list->GetCount(&count))))
        return {};

    std::vector<Ref<IThreatRecord>> records;
    for (DWORD index = 0; index < count; ++index)
    {
        if (Ref<IThreatRecord> record; SUCCEEDED(GetListRecord(*list, index, record)))
            records.push_back(std::move(record));
    }
    return records;
}

CStringW GetThreatStringText(IThreatRecord& record, Property<CStringW> key)
{
    return ReadValue(record, key).value_or(CStringW());
}

ThreatType GetThreatType(IThreatRecord& threat)
{
    return ReadValue(threat, THREATKEY_TYPE).value_or(ThreatType::Unknown);
}

bool HasThreatFlag(IThreatRecord& threat, DWORD flag)
{
    return (ReadValue(threat, THREATKEY_FLAGS).value_or(0) & flag) != 0;
}
