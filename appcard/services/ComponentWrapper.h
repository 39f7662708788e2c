#pragma once

#include <cf/Component.h>
#include <cf/Sync.h>

// A batch of changes to the suite's features, for one thread.
class CComponentItem
{
public:
    // Refuses an item without data or without a name, and is then empty.
    HRESULT Attach(const Ref<cf::IComponentItem>& item);

    HRESULT GetFeatureObject(const GUID& featureId, Ref<cf::IFeatureChange>& out) const;
    const Ref<cf::IComponentItem>& GetInterface() const noexcept { return m_spItem; }

private:
    Ref<cf::IComponentItem> m_spItem;
};

// The suite's configuration component, which hands out items and applies them.
class CComponentWrapper
{
public:
    // Keeps the component that it already has.
    HRESULT Create();

    HRESULT GetItem(CComponentItem& item) const;
    HRESULT Apply(const CComponentItem& item, GUID& receipt) const;

private:
    Ref<cf::IComponent> GetComponent() const;

    cf::CCriticalSection m_lock;
    Ref<cf::IComponent> m_spComponent;
};
