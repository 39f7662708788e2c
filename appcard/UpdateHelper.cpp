#include "appcard/UpdateHelper.h"

#include "JsonValue.h"
#include "tocsin/WindowMessages.h"

namespace
{
constexpr Property<bool> FEATUREVALUE_ON{0};
} // namespace

CUpdateHelper::CUpdateHelper(std::vector<GUID> featureIds)
    : m_featureIds(std::move(featureIds)), m_changes(RWM_FEATURESTATECHANGED)
{
}

HRESULT CUpdateHelper::Refresh(HWND window) noexcept
{
    return Guarded([&] {
        RETURN_HR_IF(Win32Result(ERROR_ALREADY_INITIALIZED), !m_features.empty());
        m_changes.Open(window);

        std::vector<CFeatureWrapper> features;
        RETURN_IF_FAILED(CFeatureManager().LoadFeatures(m_featureIds, features));
        for (CFeatureWrapper& feature : features)
        {
            if (feature.IsInitialized() && feature.GetState() != FEATURESTATE_UNAVAILABLE)
                m_features[feature.GetId()].MoveFrom(feature);
        }
        return S_OK;
    });
}

void CUpdateHelper::Subscribe()
{
    const auto onChange = [this](const GUID& featureId, const CProperties&, cf::IObject*) {
        return m_changes.Post(featureId);
    };
    for (auto& [id, feature] : m_features)
    {
        if (const HRESULT result = feature.RegisterChangeCallback(onChange); FAILED(result))
            TraceError(L"Changes of the feature %s go unseen: 0x%08lX", feature.GetName(), result);
    }
}

void CUpdateHelper::Unsubscribe()
{
    m_features.clear();
    m_changes.Close();
}

CFeatureWrapper& CUpdateHelper::GetState(const GUID& featureId)
{
    const auto found = m_features.find(featureId);
    return found == m_features.end() ? m_emptyFeature : found->second;
}

LRESULT CUpdateHelper::OnFeatureMessage() noexcept
{
    Guarded([&] {
        if (const auto featureId = m_changes.Take())
            OnFeatureStateChanged(*featureId);
    });
    return 0;
}

HRESULT GetFeatureBoolValue(CFeatureWrapper& feature, bool& on) noexcept
{
    return Guarded([&] {
        CProperties values;
        RETURN_IF_FAILED_EXPECTED(feature.GetValues(values));
        const auto value = values.Get(FEATUREVALUE_ON);
        RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, !value);
        on = *value;
        return S_OK;
    });
}

LRESULT CUpdateIdxCallback::OnUpdateIdx(IHtmlPage* page, WPARAM mask, LPARAM index) noexcept
{
    Guarded([&] {
        if (page)
            TraceIfFailed(page->CallScript("updateIDX", json::object({{L"idx", index}, {L"mask", mask}})));
    });
    return 0;
}
