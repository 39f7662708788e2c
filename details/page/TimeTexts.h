#pragma once

#include <atlstr.h>

#include <cstdint>

// Seconds since 1970 as local time in the user's locale. False, with `out` untouched, for 0 and for a time
// that has no date.
bool FormatTime64Date(int64_t time, CStringW& out);
bool FormatTime64Time(int64_t time, CStringW& out);
bool FormatTime64DateTime(int64_t time, CStringW& out);

// When a program's use of resources was measured.
CStringW FormatUsageTime(int64_t time);
