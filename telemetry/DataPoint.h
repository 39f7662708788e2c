#pragma once

#include <cf/Telemetry.h>

#include <vector>

enum class TelemetryEvent : DWORD
{
    ElementClick = 8509,
    SearchRecord = 8511,
    CertificatePinning = 24300,
};

// One event for the telemetry service.
struct DataPoint
{
    struct Field
    {
        const wchar_t* name;
        CStringW value;
    };

    TelemetryEvent event;
    DWORD number;
    std::vector<Field> fields;
};

HRESULT SubmitTelemetryDataPoint(cf::ITelemetryService& service, const DataPoint& point);
