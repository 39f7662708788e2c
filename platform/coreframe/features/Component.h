#pragma once

#include <cf/Component.h>
#include <cf/CountedObject.h>

namespace cf::features
{
// Hands out items and writes what they gathered to the feature service. An item belongs to one thread.
class CComponent final : public CCountedObject<IComponent>
{
public:
    HRESULT GetInterface(const GUID& iid, void** out) override;
    HRESULT Apply(IComponentItem* item, GUID* receipt) override;
};
} // namespace cf::features
