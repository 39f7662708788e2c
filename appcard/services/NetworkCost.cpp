/*
 * Reads the network cost setting through its feature and lets traffic flow whenever the setting
 * cannot be had.
 */
#include "appcard/services/NetworkCost.h"

#include "module/features/FeatureManager.h"

#include <cf/Guard.h>

HRESULT GetFeatureState(NetworkCost& cost)
{
    constexpr Property<NetworkCost> SETTING_COST{0};
    // Set before the first return, so that the early ones leave a usable value.
    cost = NetworkCost::Unrestricted;

    CFeatureWrapper feature;
    const HRESULT loaded = LoadFeatureById(FEATURE_NetworkCost, feature);
    // A feature that is not installed counts as success, not as an error.
    RETURN_HR_IF_EXPECTED(S_OK, loaded == HR_NOT_FOUND);
    RETURN_IF_FAILED(loaded);
    return TraceIfFailed(feature.GetSetting(SETTING_COST, cost));
}

bool IsTrafficHeld()
{
    NetworkCost cost = NetworkCost::Unrestricted;
    TraceIfFailed(GetFeatureState(cost));
    return cost == NetworkCost::NoTraffic;
}
