#include "Component.h"
#include "Feature.h"

#include <cf/ObjectTable.h>

namespace cf::features
{
namespace
{
class CFeatureManager final : public CCountedObject<IFeatureManager>
{
public:
    OBJRESULT FinalConstruct() override { return CreateObject(OBJID_SettingsManager, m_spSettings); }

    HRESULT GetFeature(const GUID& featureId, IFeature** out) override
    {
        return Guarded([&] {
            RETURN_HR_IF(E_POINTER, !out);
            const auto* known = std::ranges::find(FEATURE_NAMES, featureId, &FeatureName::id);
            RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, known == std::end(FEATURE_NAMES));

            const CFeatureStore store(m_spSettings, *known);
            FeatureData data = store.Read();
            RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, !data.installed);
            MakeObject<CFeature>(store, std::move(data)).CopyTo(out);
            return S_OK;
        });
    }

    HRESULT GetFeatures(const GUID* featureIds, DWORD count, IKeyValueCollection** out) override
    {
        return Guarded([&] {
            RETURN_HR_IF(E_POINTER, !out || (count && !featureIds));
            const auto features = CProperties::Create();
            for (DWORD index = 0; index < count; ++index)
            {
                if (Ref<IFeature> feature; SUCCEEDED(GetFeature(featureIds[index], &feature)))
                    features.Set(Property<Ref<IFeature>>{index}, feature);
            }
            features.CopyTo(out);
            return S_OK;
        });
    }

    // This service lives in its user's process, so it is ready as soon as it exists.
    HRESULT Prepare(HANDLE abort, DWORD, const GUID&, IObject** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        RETURN_HR_IF_EXPECTED(E_ABORT, abort && WaitForSingleObject(abort, 0) == WAIT_OBJECT_0);
        Ref<IFeatureManager>(this).CopyTo(out);
        return S_OK;
    }

private:
    Ref<ISettingsManager> m_spSettings;
};

constexpr ObjectEntry OBJECTS[] = {
    {IFeatureManager::ID, CreateCountedObject<CFeatureManager>},
    {IComponent::ID, CreateCountedObject<CComponent>},
};
} // namespace
} // namespace cf::features

EXPORT_OBJECT_TABLE(cf::features::OBJECTS)
