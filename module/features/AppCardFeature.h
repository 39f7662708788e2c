#pragma once

#include "module/features/FeatureManager.h"

// The feature that decides whether cards are shown. It is loaded at first use, and again after a failure.
class CAppCardFeature
{
public:
    HRESULT GetState(DWORD& state) noexcept;

    // False after a failure.
    HRESULT GetSettingBool(Property<bool> key, bool& value) noexcept;

private:
    HRESULT EnsureLoaded() noexcept;

    cf::CCriticalSection m_lock;
    CFeatureWrapper m_feature;
};
