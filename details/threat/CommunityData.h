#pragma once

#include <avgate/ThreatRecord.h>

// A threat record may carry what was known of its file when it was detected, which outlives the file itself.
// These put it into the card data. A record without it is normal: they then fail and write nothing.

// Rebuild the plugin's own objects, as CARDPROP_PXWFILEOBJECT and CARDPROP_PXWLINEAGEOBJECT.
HRESULT StoreCommunityFileObject(const CProperties& card, IThreatRecord* threat);
HRESULT StoreCommunityLineageObject(const CProperties& card, IThreatRecord* threat);

HRESULT StoreFileDigestsAndLocation(const CProperties& card, IThreatRecord* threat);

// Age and prevalence alone, for when StoreCommunityFileObject has failed.
void StoreFactsFromThreat(const CProperties& card, IThreatRecord* threat);

// The source record of the threat itself, not that of its community data.
HRESULT GetThreatSourceObject(IThreatRecord* threat, Ref<IThreatSource>& out);

// Each writes what the source has. The second answers whether it has a location.
void StoreSourceDigests(const CProperties& card, IThreatSource& source);
bool StoreSourceLocation(const CProperties& card, IThreatSource& source);
