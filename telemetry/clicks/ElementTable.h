#pragma once

#include <atlstr.h>

#include <optional>
#include <span>

// One user interface of the suite. Its elements are numbered in order from `firstNumber`.
struct TelemetryArea
{
    const wchar_t* name;
    DWORD firstNumber;
    std::span<const wchar_t* const> elementIds;
};

// The area's name ignores case, as key names do; the element id does not.
std::optional<DWORD> FindElementNumber(const CStringW& areaName, const CStringW& elementId);
