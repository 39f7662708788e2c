#pragma once

#include <algorithm>
#include <cstdint>

inline constexpr uint64_t FILETIME_PER_SECOND = 10'000'000;

// Seconds since 1970; 0 for an earlier time.
constexpr uint64_t SecondsFromFileTime(uint64_t fileTime) noexcept
{
    constexpr uint64_t SECONDS_FROM_1601_TO_1970 = 11'644'473'600;
    return std::max(fileTime / FILETIME_PER_SECOND, SECONDS_FROM_1601_TO_1970) - SECONDS_FROM_1601_TO_1970;
}
