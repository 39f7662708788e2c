#pragma once

#include <cf/Properties.h>

// The suite's configuration component: changes to features are gathered in an item and take effect together.
inline constexpr Property<GUID> COMPONENTITEM_ID{0};
inline constexpr Property<Ref<cf::IValueObject>> COMPONENTITEM_NAME{4};

namespace cf
{
struct IFeatureChange : IObject
{
    static constexpr GUID ID = "{48D7E2A5-1B6F-4C93-B80E-5A29F3C16D74}"_guid;

    virtual HRESULT SetValues(IKeyValueCollection* values) = 0;
};

struct IComponentItem : IObject
{
    static constexpr GUID ID = "{712196EF-4969-44C1-B313-9A718B492C2F}"_guid;

    virtual HRESULT GetData(IKeyValueCollection** out) = 0;
    virtual HRESULT GetFeatureObject(const GUID& featureId, IFeatureChange** out) = 0;
};

// Its interface id is its object id too.
struct IComponent : IObject
{
    static constexpr GUID ID = "{9FCA512D-5047-4078-8374-510167108EDA}"_guid;

    // A new item, for IComponentItem.
    virtual HRESULT GetInterface(const GUID& iid, void** out) = 0;

    // `receipt` receives the id of the item that took effect.
    virtual HRESULT Apply(IComponentItem* item, GUID* receipt) = 0;
};
} // namespace cf
