#pragma once

#include <cf/Properties.h>

// "12 days" or "1 year 3 months", from two times in seconds since 1970. Nothing for a file of a week or less.
std::optional<CStringW> FileAgeText(int64_t firstSeen, int64_t now);

// Writes or removes CARDPROP_AGETEXT for a file that was first seen at that FILETIME.
HRESULT FormatFileAge(const CProperties& card, uint64_t fileTime);
