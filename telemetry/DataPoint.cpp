#include "DataPoint.h"

#include <cf/Guard.h>

HRESULT SubmitTelemetryDataPoint(cf::ITelemetryService& service, const DataPoint& point)
{
    std::vector<const wchar_t*> names, values;
    for (const auto& [name, value] : point.fields)
    {
        names.push_back(name);
        values.push_back(value);
    }
    return TraceIfFailed(service.SubmitDataPoint(static_cast<DWORD>(point.event), point.number, /*queued*/ true,
                                                 /*urgent*/ false, static_cast<DWORD>(names.size()), names.data(),
                                                 values.data()));
}
