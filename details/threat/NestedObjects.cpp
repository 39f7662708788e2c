#include "details/threat/NestedObjects.h"

#include <cf/Guard.h>

namespace
{
template <class Interface>
HRESULT GetNested(IThreatRecord* record, DWORD key, ThreatObjectType type, Ref<Interface>& out)
{
    out.Reset();
    RETURN_HR_IF(E_INVALIDARG, !record);

    Ref<cf::IObject> object;
    RETURN_IF_FAILED_EXPECTED(record->GetObject(key, type, &object));
    RETURN_HR_IF(E_FAIL, !object);
    out = object.As<Interface>();
    RETURN_HR_IF(E_NOINTERFACE, !out);
    return S_OK;
}
} // namespace

HRESULT GetNestedRecord(IThreatRecord* record, DWORD key, Ref<IThreatRecord>& out)
{
    return GetNested(record, key, ThreatObjectType::Record, out);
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
