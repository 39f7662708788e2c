#pragma once

#include <cf/Object.h>

// The suite's telemetry service, cfTelem.dll.
namespace cf
{
inline constexpr GUID OBJID_TelemetryService = "{26394572-A7A7-4B7C-AEE3-D4887A362675}"_guid;

// Where the service keeps the events, one JSON object a line. Nothing leaves the machine.
inline constexpr const wchar_t* TELEMETRY_FILE = L"%DATADIR%\\telemetry.jsonl";

struct ITelemetryService : IObject
{
    static constexpr GUID ID = "{0588A012-A834-4E13-8371-A642DBE2140C}"_guid;

    // `queued` and `urgent` say how the sender would like the event delivered.
    virtual HRESULT SubmitDataPoint(DWORD eventId, DWORD number, bool queued, bool urgent, DWORD fieldCount,
                                    const wchar_t* const* names, const wchar_t* const* values) = 0;
};

// The application kit asks for ITelemetryService under this id.
inline constexpr GUID IID_KitTelemetryService = "{A2A781FF-689D-484E-A6D6-636D296F86FA}"_guid;
} // namespace cf
