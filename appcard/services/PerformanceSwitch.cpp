/*
 * Turns the VALUE_ENABLED property of the performance monitoring feature on or off. The component
 * item is fetched, its feature object takes the new values, and Apply then puts the changed item
 * into effect. The first step that fails ends the sequence with its result.
 */
#include "appcard/services/PerformanceSwitch.h"

#include "appcard/services/ComponentWrapper.h"

#include <cf/Features.h>
#include <cf/Guard.h>

HRESULT SwitchPerformanceMonitoring(bool on)
{
    return Guarded([&] {
        constexpr Property<bool> VALUE_ENABLED{0};
        const auto values = CProperties::Create();
        values.Set(VALUE_ENABLED, on);

        CComponentWrapper component;
        CComponentItem item;
        Ref<cf::IFeatureChange> monitoring;
        RETURN_IF_FAILED(component.Create());
        RETURN_IF_FAILED(component.GetItem(item));
        RETURN_IF_FAILED(item.GetFeatureObject(FEATURE_PerformanceMonitoring, monitoring));
        RETURN_IF_FAILED(monitoring->SetValues(values.Collection()));

        GUID receipt = NULL_ID;
        return TraceIfFailed(component.Apply(item, receipt));
    });
}
