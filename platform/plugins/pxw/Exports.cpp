/*
 * Pairs the interface identifiers this plugin can create with their creator functions and exports
 * the table for lookup. A creator without a row here would still build, but could not be reached
 * through the table.
 */
#include "Creators.h"

#include <cf/ObjectTable.h>
#include <pxw/Exclusions.h>
#include <pxw/Performance.h>
#include <pxw/Reputation.h>

namespace
{
constexpr ObjectEntry OBJECTS[] = {
    {IReputation::ID, pxw::CreateReputationService},        {IReputationResult::ID, pxw::CreateReputationResult},
    {IReputationLineage::ID, pxw::CreateReputationLineage}, {IPerfHistorySource::ID, pxw::CreatePerfHistorySource},
    {IPerfSampleSource::ID, pxw::CreatePerfSampleSource},   {IPerfSettings::ID, pxw::CreatePerfSettings},
    {IPerfAvailability::ID, pxw::CreatePerfAvailability},   {IExclusionStore::ID, pxw::CreateExclusionStore},
    {IExclusionEntry::ID, pxw::CreateExclusionEntry},
};
} // namespace

EXPORT_OBJECT_TABLE(OBJECTS)
