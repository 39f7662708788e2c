#pragma once

#include <atlstr.h>

#include <cstdint>

// With the user's digit grouping and no decimals; empty when the system cannot format it.
CStringW FormatInt64Grouped(int64_t number);
