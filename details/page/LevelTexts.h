#pragma once

#include "tocsin/CardKinds.h"

#include <atlstr.h>

Verdict MapLevelToRating(DWORD reputationLevel);

// Ratings in words, as plain text. Each is empty when its string is missing.
CStringW LoadLevelText(Rating level);
CStringW LoadUsageLevelText(Rating level);
CStringW LoadPrevalenceText(Rating prevalence);
CStringW LoadTrustLevelText(Rating trust);
CStringW LoadAgeText(Rating age);

// What is known of a download and what to do with it. `level` is a Verdict's number; `trusted` outweighs it.
CStringW LoadTrustDetailsText(Rating level, bool trusted);
