#include "module/NotificationConfig.h"

#include "module/features/FeatureManager.h"

#include <cf/Guard.h>
#include <cf/Paths.h>

HRESULT GetFeatureProperty(NotificationSetting setting, DWORD* value) noexcept
{
    RETURN_HR_IF(E_POINTER, !value);
    return Guarded([&] {
        CFeatureWrapper feature;
        RETURN_IF_FAILED(LoadFeatureById(FEATURE_NotificationConfig, feature));

        CProperties values;
        RETURN_IF_FAILED(feature.GetValues(values));
        return GetCollectionValue(values, Property<DWORD>{static_cast<DWORD>(setting)}, *value);
    });
}

bool IsBelowPriorityFloor(NotificationSetting floor, std::optional<DWORD> priority) noexcept
{
    DWORD lowestShown = 0;
    if (!priority || FAILED(GetFeatureProperty(floor, &lowestShown)) || *priority >= lowestShown)
        return false;

    TraceInfo(L"An alert of priority %u is below the floor of %u", *priority, lowestShown);
    return true;
}

HRESULT ExpandAppId(CStringW& out) noexcept
{
    return Guarded([&] {
        out = cf::ExpandPathVariable(L"%APPID%").value_or(L"");
        RETURN_HR_IF(E_FAIL, out.IsEmpty());
        return S_OK;
    });
}
