#include "module/features/AppCardFeature.h"

#include <cf/Guard.h>

HRESULT CAppCardFeature::EnsureLoaded() noexcept
{
    const cf::CSyncLock lock(m_lock);
    return m_feature.IsInitialized() ? S_OK : LoadFeatureById(FEATURE_AppCardGate, m_feature);
}

HRESULT CAppCardFeature::GetState(DWORD& state) noexcept
{
    RETURN_IF_FAILED(EnsureLoaded());
    state = m_feature.GetState();
    return S_OK;
}

HRESULT CAppCardFeature::GetSettingBool(Property<bool> key, bool& value) noexcept
{
    value = false;
    RETURN_IF_FAILED(EnsureLoaded());
    return m_feature.GetSetting(key, value);
}
