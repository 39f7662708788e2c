#include "uiLocaleConverter.h"

#include <cf/Guard.h>

namespace
{
// GetDateFormatW and GetTimeFormatW, which take the same arguments.
using Formatter = decltype(&GetDateFormatW);

std::optional<CStringW> FormatWith(Formatter format, DWORD flags, const SYSTEMTIME& time) noexcept
{
    return Guarded([&]() -> std::optional<CStringW> {
        CStringW text;
        const int size = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, nullptr, 0);
        if (size == 0 || !format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text.GetBuffer(size), size))
        {
            TraceError(L"Cannot format %u-%u-%u: error %lu", time.wYear, time.wMonth, time.wDay, GetLastError());
            return std::nullopt;
        }
        text.ReleaseBuffer();
        return text;
    });
}

std::optional<SYSTEMTIME> ToLocalTime(const SYSTEMTIME& utc) noexcept
{
    FILETIME utcStamp;
    FILETIME localStamp;
    SYSTEMTIME local;
    if (SystemTimeToFileTime(&utc, &utcStamp) && FileTimeToLocalFileTime(&utcStamp, &localStamp) &&
        FileTimeToSystemTime(&localStamp, &local))
        return local;

    TraceError(L"%u-%u-%u has no local time: error %lu", utc.wYear, utc.wMonth, utc.wDay, GetLastError());
    return std::nullopt;
}
} // namespace

std::optional<SYSTEMTIME> Time64ToSystemTime(__time64_t time) noexcept
{
    constexpr int FIRST_YEAR = 1900;
    tm local{};
    if (_localtime64_s(&local, &time) != 0)
        return std::nullopt;

    return SYSTEMTIME{.wYear = static_cast<WORD>(local.tm_year + FIRST_YEAR),
                      .wMonth = static_cast<WORD>(local.tm_mon + 1),
                      .wDayOfWeek = static_cast<WORD>(local.tm_wday),
                      .wDay = static_cast<WORD>(local.tm_mday),
                      .wHour = static_cast<WORD>(local.tm_hour),
                      .wMinute = static_cast<WORD>(local.tm_min),
                      .wSecond = static_cast<WORD>(local.tm_sec)};
}

std::optional<CStringW> FormatDateUserLocale(const SYSTEMTIME& local) noexcept
{
    return FormatWith(GetDateFormatW, DATE_SHORTDATE, local);
}

std::optional<CStringW> FormatTimeUserLocale(const SYSTEMTIME& local) noexcept
{
    return FormatWith(GetTimeFormatW, 0, local);
}

std::optional<CStringW> FormatLocalDate(const SYSTEMTIME& utc) noexcept
{
    const auto local = ToLocalTime(utc);
    return local ? FormatDateUserLocale(*local) : std::nullopt;
}

std::optional<CStringW> FormatLocalTime(const SYSTEMTIME& utc) noexcept
{
    const auto local = ToLocalTime(utc);
    return local ? FormatTimeUserLocale(*local) : std::nullopt;
}
