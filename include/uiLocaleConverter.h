#pragma once

#include <atlstr.h>

#include <ctime>
#include <optional>

// Seconds since 1970 as local time.
std::optional<SYSTEMTIME> Time64ToSystemTime(__time64_t time) noexcept;

// The user's short date and time formats, for a time that is local already.
std::optional<CStringW> FormatDateUserLocale(const SYSTEMTIME& local) noexcept;
std::optional<CStringW> FormatTimeUserLocale(const SYSTEMTIME& local) noexcept;

// The same for a time in UTC.
std::optional<CStringW> FormatLocalDate(const SYSTEMTIME& utc) noexcept;
std::optional<CStringW> FormatLocalTime(const SYSTEMTIME& utc) noexcept;
