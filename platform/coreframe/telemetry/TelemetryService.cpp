#include "TelemetryService.h"

#include <cf/Paths.h>
#include <cf/Text.h>

#include <nlohmann/json.hpp>

namespace cf
{
HRESULT CTelemetryService::SubmitDataPoint(DWORD eventId, DWORD number, bool queued, bool urgent, DWORD fieldCount,
                                           const wchar_t* const* names, const wchar_t* const* values)
{
    return Guarded([&] {
        RETURN_HR_IF(E_POINTER, fieldCount > 0 && (!names || !values));
        const auto path = ExpandPathVariable(TELEMETRY_FILE);
        RETURN_HR_IF(Win32Result(ERROR_BAD_PATHNAME), !path);

        auto fields = nlohmann::ordered_json::object();
        for (DWORD index = 0; index < fieldCount; ++index)
            fields[ToUtf8(names[index])] = ToUtf8(values[index]);

        const nlohmann::ordered_json line{
            {"event", eventId}, {"number", number}, {"fields", fields}, {"queued", queued}, {"urgent", urgent},
        };
        return TraceIfFailed(AppendLine(*path, line.dump()));
    });
}

void* CTelemetryService::FindInterface(const GUID& iid)
{
    return CImplements::FindInterface(iid == IID_KitTelemetryService ? ITelemetryService::ID : iid);
}
} // namespace cf
