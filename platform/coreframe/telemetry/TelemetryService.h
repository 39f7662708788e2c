#pragma once

#include <cf/CountedObject.h>
#include <cf/Telemetry.h>

namespace cf
{
// Appends each event to the telemetry file. Any thread of any process may submit at any time.
class CTelemetryService final : public CCountedObject<ITelemetryService>
{
public:
    HRESULT SubmitDataPoint(DWORD eventId, DWORD number, bool queued, bool urgent, DWORD fieldCount,
                            const wchar_t* const* names, const wchar_t* const* values) override;

private:
    void* FindInterface(const GUID& iid) override;
};
} // namespace cf
