/*
 * Words the time since a file was first seen, in days at first and then in years and months.
 * FormatFileAge converts the FILETIME, takes the current time and keeps the card's text in step
 * with what FileAgeText answers.
 */
#include "details/reputation/FileAge.h"

#include "SafeStringLoader.h"
#include "details/NumberText.h"
#include "strings/ReputationStrings.h"
#include "tocsin/CardProperties.h"
#include "uiLocaleConverter.h"

#include <cf/Guard.h>
#include <cf/Time.h>

namespace
{
constexpr int64_t SECONDS_PER_DAY = 86'400;
constexpr int64_t FEWEST_DAYS_SHOWN = 8;
constexpr int64_t MOST_DAYS_SHOWN = 31;
constexpr int MONTHS_PER_YEAR = 12;

// The count's type must suit both the fallback and the loaded format: %d for an int, %u for a
// UINT, %s for a text.
template <class Count>
CStringW CountText(UINT id, const wchar_t* fallback, const Count& count)
{
    CStringW format = fallback;
    SafeLoadString(format, id);
    return Formatted(format, count);
}

// By the local calendar; the days of the month do not count.
int MonthNumber(int64_t time)
{
    const SYSTEMTIME local = Time64ToSystemTime(time).value_or(SYSTEMTIME{});
    // November 2023 gives 24287 and February 2024 gives 24290, so they are three months apart.
    return local.wYear * MONTHS_PER_YEAR + local.wMonth;
}

CStringW YearsText(int years)
{
    if (years < 1)
        return {};
    return years == 1 ? CountText(IDS_AGE_ONE_YEAR, L"%d year", years)
                      : CountText(IDS_AGE_YEARS, L"%s years", FormatInt64Grouped(years));
}

CStringW MonthsText(int months)
{
    return months < 1 ? CStringW()
                      : CountText(months == 1 ? IDS_AGE_ONE_MONTH : IDS_AGE_MONTHS, L"%d month(s)", months);
}
} // namespace

std::optional<CStringW> FileAgeText(int64_t firstSeen, int64_t now)
{
    const int64_t days = (now - firstSeen) / SECONDS_PER_DAY;
    if (days < FEWEST_DAYS_SHOWN)
        return std::nullopt;
    if (days <= MOST_DAYS_SHOWN)
        return CountText(IDS_AGE_DAYS, L"%u days", static_cast<UINT>(days));

    // More than 31 days always cross the end of a month, so for times that have a date this is at
    // least 1 and the text is not empty. 15 months are split into 1 year and 3 months.
    const int months = MonthNumber(now) - MonthNumber(firstSeen);
    return (YearsText(months / MONTHS_PER_YEAR) + MonthsText(months % MONTHS_PER_YEAR)).TrimRight();
}

HRESULT FormatFileAge(const CProperties& card, uint64_t fileTime)
{
    RETURN_HR_IF(E_POINTER, !card);
    return Guarded([&] {
        if (const auto text = FileAgeText(static_cast<int64_t>(SecondsFromFileTime(fileTime)), _time64(nullptr)))
            card.Set(CARDPROP_AGETEXT, *text);
        else
            card.Remove(CARDPROP_AGETEXT);
        return S_OK;
    });
}
