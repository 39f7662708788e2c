/*
 * Wraps the configuration component in two steps: Create obtains it, then GetItem hands out a
 * batch to fill and Apply commits it. Before a successful Create, the other two answer E_POINTER.
 * The component is shared under a lock, while an item has none and belongs to one thread.
 */
#include "appcard/services/ComponentWrapper.h"

#include "module/Collections.h"
#include "module/SuiteObjects.h"

#include <cf/Guard.h>

HRESULT CComponentItem::Attach(const Ref<cf::IComponentItem>& item)
{
    RETURN_HR_IF(E_INVALIDARG, !item);
    m_spItem.Reset();

    CProperties data;
    Ref<cf::IValueObject> name;
    RETURN_IF_FAILED(item->GetData(data.Put()));
    RETURN_HR_IF(E_POINTER, !data);
    // Nothing here needs the id, so an item without one is still used.
    if (!data.Get(COMPONENTITEM_ID))
        TraceWarning(L"A configuration item has no id");
    // The name is fetched only to prove that it exists. The item is stored after this last check,
    // so a refused one is never kept.
    RETURN_IF_FAILED(GetCollectionValue(data, COMPONENTITEM_NAME, name));
    m_spItem = item;
    return S_OK;
}

HRESULT CComponentItem::GetFeatureObject(const GUID& featureId, Ref<cf::IFeatureChange>& out) const
{
    RETURN_HR_IF(E_POINTER, !m_spItem);
    return m_spItem->GetFeatureObject(featureId, &out);
}

HRESULT CComponentWrapper::Create()
{
    // The lock is held throughout the creation, so two threads cannot each create a component.
    const cf::CSyncLock lock(m_lock);
    return m_spComponent ? S_OK : CreateFrameworkObject(cf::IComponent::ID, m_spComponent);
}

Ref<cf::IComponent> CComponentWrapper::GetComponent() const
{
    const cf::CSyncLock lock(m_lock);
    // The caller gets a reference of its own and can use the component after the lock is released.
    return m_spComponent;
}

HRESULT CComponentWrapper::GetItem(CComponentItem& item) const
{
    const auto component = GetComponent();
    Ref<cf::IComponentItem> created;
    RETURN_HR_IF(E_POINTER, !component);
    RETURN_IF_FAILED(component->GetInterface(cf::IComponentItem::ID, created.PutVoid()));
    return item.Attach(created);
}

HRESULT CComponentWrapper::Apply(const CComponentItem& item, GUID& receipt) const
{
    const auto component = GetComponent();
    RETURN_HR_IF(E_POINTER, !component || !item.GetInterface());
    return component->Apply(item.GetInterface().Get(), &receipt);
}
