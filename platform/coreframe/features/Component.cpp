#include "Component.h"

#include <cf/Features.h>

namespace cf::features
{
namespace
{
class CFeatureChange final : public CCountedObject<IFeatureChange>
{
public:
    explicit CFeatureChange(Ref<IFeature> feature) : m_spFeature(std::move(feature)) {}

    HRESULT SetValues(IKeyValueCollection* values) override
    {
        RETURN_HR_IF(E_POINTER, !values);
        return values->Clone(m_values.Put()) ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT Apply() const { return m_values ? m_spFeature->SetValues(m_values.Collection()) : S_OK; }

private:
    const Ref<IFeature> m_spFeature;
    CProperties m_values;
};

class CItem final : public CCountedObject<IComponentItem>
{
public:
    // The id by which the component knows its own items.
    static constexpr GUID ID = "{B25C90E7-7D34-4A18-96F0-C4E81A53D7B2}"_guid;

    HRESULT GetData(IKeyValueCollection** out) override
    {
        return Guarded([&] {
            RETURN_HR_IF(E_POINTER, !out);
            const auto data = CProperties::Create();
            data.Set(COMPONENTITEM_ID, m_guidItem);
            data.Set(COMPONENTITEM_NAME, CreateStringValue(L"Feature changes"));
            data.CopyTo(out);
            return S_OK;
        });
    }

    HRESULT GetFeatureObject(const GUID& featureId, IFeatureChange** out) override
    {
        return Guarded([&] {
            Ref<IFeatureManager> manager;
            Ref<IFeature> feature;
            RETURN_HR_IF(E_POINTER, !out);
            RETURN_HR_IF(E_FAIL, FAILED(CreateObject(IFeatureManager::ID, manager)));
            RETURN_IF_FAILED(manager->GetFeature(featureId, &feature));
            m_changes.emplace_back(MakeObject<CFeatureChange>(feature)).CopyTo(out);
            return S_OK;
        });
    }

    HRESULT Apply(GUID& receipt)
    {
        for (const auto& change : std::exchange(m_changes, {}))
            RETURN_IF_FAILED(change->Apply());
        receipt = m_guidItem;
        return S_OK;
    }

private:
    void* FindInterface(const GUID& iid) override { return iid == ID ? this : CImplements::FindInterface(iid); }

    const GUID m_guidItem = NewGuid();
    std::vector<Ref<CFeatureChange>> m_changes;
};
} // namespace

HRESULT CComponent::GetInterface(const GUID& iid, void** out)
{
    return Guarded([&] { return SUCCEEDED(MakeObject<CItem>()->QueryInterface(iid, out)) ? S_OK : E_NOINTERFACE; });
}

HRESULT CComponent::Apply(IComponentItem* item, GUID* receipt)
{
    const auto own = Ref(item).As<CItem>();
    RETURN_HR_IF(E_INVALIDARG, !own || !receipt);
    return own->Apply(*receipt);
}
} // namespace cf::features
