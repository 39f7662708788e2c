#pragma once

#include <cf/Object.h>

namespace pxw
{
using Creator = OBJRESULT(const GUID& iid, void** out, cf::IModuleLifetime* manager);

Creator CreateReputationService, CreateReputationResult, CreateReputationLineage;
Creator CreatePerfHistorySource, CreatePerfSampleSource, CreatePerfSettings, CreatePerfAvailability;
Creator CreateExclusionStore, CreateExclusionEntry;
} // namespace pxw
