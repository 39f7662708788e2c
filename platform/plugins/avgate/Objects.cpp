#include "Objects.h"

namespace avgate
{
namespace
{
template <class Interface, class Out>
HRESULT HandOut(const Ref<cf::IObject>& object, Out** out)
{
    RETURN_HR_IF(E_POINTER, !out);
    object.As<Interface>().CopyTo(out);
    RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, !object);
    return *out ? S_OK : E_NOINTERFACE;
}

HRESULT HandOutAs(ThreatObjectType type, const Ref<cf::IObject>& object, cf::IObject** out)
{
    switch (type)
    {
    case ThreatObjectType::List:
        return HandOut<IThreatObjectList>(object, out);
    case ThreatObjectType::Properties:
        return HandOut<IThreatPropertyObject>(object, out);
    case ThreatObjectType::Record:
        return HandOut<IThreatRecord>(object, out);
    }
    return E_INVALIDARG;
}
} // namespace

HRESULT CRecord::GetObject(DWORD key, ThreatObjectType type, cf::IObject** out)
{
    Ref<cf::IObject> object;
    m_values->GetObject(key, &object);
    return HandOutAs(type, object, out);
}

HRESULT CRecord::GetEntryCount(DWORD* out)
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = m_values->GetCount();
    return S_OK;
}

HRESULT CRecord::GetEntryAt(DWORD index, ThreatObjectType type, cf::IObject** out)
{
    DWORD key = 0;
    RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, !m_values->GetKeyAt(index, &key));
    return GetObject(key, type, out);
}

HRESULT CList::GetCount(DWORD* out)
{
    RETURN_HR_IF(E_POINTER, !out);
    *out = m_spItems->GetCount();
    return S_OK;
}

HRESULT CList::GetTextAt(DWORD index, cf::IValueObject** out)
{
    Ref<cf::IObject> object;
    m_spItems->GetAt(index, &object);
    return HandOut<cf::IValueObject>(object, out);
}

HRESULT CList::GetItem(DWORD index, ThreatObjectType type, cf::IObject** out)
{
    Ref<cf::IObject> object;
    m_spItems->GetAt(index, &object);
    return HandOutAs(type, object, out);
}

HRESULT CList::EnableKind(DWORD flag)
{
    m_nKinds |= flag;
    return S_OK;
}

HRESULT CList::Add(cf::IObject* object)
{
    RETURN_HR_IF(E_POINTER, !object);
    return m_spItems->Append(object) ? S_OK : E_OUTOFMEMORY;
}
} // namespace avgate
