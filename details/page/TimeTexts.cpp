/*
 * Turns seconds since 1970 into local date and time texts. The three public FormatTime64 functions
 * differ only in the formatter that they pass to FormatTime64, which does the checks and writes
 * the result.
 */
#include "TimeTexts.h"

#include "SafeStringLoader.h"
#include "strings/CardPageStrings.h"
#include "uiLocaleConverter.h"

#include <cf/Guard.h>

namespace
{
using Formatter = std::optional<CStringW> (*)(const SYSTEMTIME&);

bool FormatTime64(int64_t time, Formatter format, CStringW& out)
{
    const auto local = time > 0 ? Time64ToSystemTime(time) : std::nullopt;
    if (!local)
        return false;

    const CStringW text = Guarded([&] { return format(*local).value_or(CStringW()); });
    if (!text.IsEmpty())
        out = text;
    return !text.IsEmpty();
}

// A half that cannot be formatted becomes an empty text, so the other half can still be shown.
std::optional<CStringW> FormatDateAndTime(const SYSTEMTIME& local)
{
    return FormatStringById(IDS_DATE_AND_TIME, FormatDateUserLocale(local).value_or(CStringW()),
                            FormatTimeUserLocale(local).value_or(CStringW()));
}
} // namespace

bool FormatTime64Date(int64_t time, CStringW& out)
{
    return FormatTime64(time, FormatDateUserLocale, out);
}

bool FormatTime64Time(int64_t time, CStringW& out)
{
    return FormatTime64(time, FormatTimeUserLocale, out);
}

bool FormatTime64DateTime(int64_t time, CStringW& out)
{
    return FormatTime64(time, FormatDateAndTime, out);
}

CStringW FormatUsageTime(int64_t time)
{
    CStringW date;
    CStringW timeOfDay;
    // Both results can be ignored, since a failure leaves its text empty: time 0 gives the phrase
    // with two empty places.
    FormatTime64Date(time, date);
    FormatTime64Time(time, timeOfDay);
    return FormatStringById(IDS_USAGE_TIME, date, timeOfDay);
}
