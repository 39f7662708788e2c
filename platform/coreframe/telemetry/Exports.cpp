#include "TelemetryService.h"

#include <cf/ObjectTable.h>

namespace
{
constexpr ObjectEntry OBJECTS[] = {
    {cf::OBJID_TelemetryService, CreateCountedObject<cf::CTelemetryService>},
};
} // namespace

EXPORT_OBJECT_TABLE(OBJECTS)
