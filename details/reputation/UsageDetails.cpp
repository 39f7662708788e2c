/*
 * Fills the usage summary of a card page from a reputation result. ShowUsageDetails writes the
 * time stamp if there is a time, then the process id, then the counters in the order of
 * USAGE_COUNTERS. Each counter is read by ReadCounter and, unless it is zero, shown by
 * ShowUsageValue. An error that a step returns ends the run, and what was written before it stays
 * on the page.
 */
#include "details/reputation/UsageDetails.h"

#include "SafeStringLoader.h"
#include "details/NumberText.h"
#include "details/page/TimeTexts.h"
#include "strings/CardPageStrings.h"

#include <cf/Guard.h>

namespace
{
// is64Bits must match the width in which the service keeps the fact, because ReadCounter chooses
// the call by it. The format is a string resource that takes one number, already grouped and
// turned into text.
struct UsageCounter
{
    Fact fact;
    bool is64Bits;
    UINT format;
    const char* element;
};

constexpr UsageCounter USAGE_COUNTERS[] = {
    {Fact::UsageCpu, false, IDS_USAGE_CPU, "CPU"},
    {Fact::UsageMemory, false, IDS_USAGE_MEMORY, "Memory"},
    {Fact::UsageHandles, false, IDS_USAGE_HANDLES, "Handles"},
    {Fact::UsageIoRead, true, IDS_USAGE_IO, "IORead"},
    {Fact::UsageIoWrite, true, IDS_USAGE_IO, "IOWrite"},
};

HRESULT ShowTimeStamp(int64_t time, IHtmlPageObject& page)
{
    Ref<IHtmlPageObject> stamp;
    RETURN_IF_FAILED(page.QuerySelector("span[timeStamp]", stamp));
    return TraceIfFailed(stamp->SetText(FormatUsageTime(time)));
}

// An id that cannot be read is returned as an error, so no counters follow. A page without the
// label is only traced, and the counters are still shown.
HRESULT ShowProcessId(IReputationResult& result, IHtmlPageObject& page)
{
    DWORD processId = 0;
    RETURN_IF_FAILED(result.GetDword(Fact::ProcessId, &processId));
    if (Ref<IHtmlPageObject> label; SUCCEEDED(TraceIfFailed(page.QuerySelector("ul[usageDetails] #PID", label))))
        TraceIfFailed(label->SetText(Formatted(L"%u", processId)));
    return S_OK;
}

// A counter that is not known reads as 0.
HRESULT ReadCounter(IReputationResult& result, const UsageCounter& counter, uint64_t& value)
{
    DWORD narrow = 0;
    const HRESULT read =
        counter.is64Bits ? result.GetQword(counter.fact, &value) : result.GetDword(counter.fact, &narrow);
    // Only GetQword writes to `value` directly; a 32-bit counter is widened here.
    if (!counter.is64Bits)
        value = narrow;
    return read == HR_NOT_FOUND ? S_OK : read;
}

HRESULT ShowUsageValue(const UsageCounter& counter, uint64_t value, IHtmlPageObject& page)
{
    CStringW format;
    RETURN_HR_IF(E_FAIL, !SafeLoadString(format, counter.format));

    Ref<IHtmlPageObject> element;
    RETURN_IF_FAILED(page.GetPageObject(counter.element, element));
    RETURN_IF_FAILED(element->SetIntProperty("redAlert", 1));
    return TraceIfFailed(element->SetText(Formatted(format, FormatInt64Grouped(static_cast<int64_t>(value)))));
}
} // namespace

HRESULT ShowUsageDetails(IReputationResult& result, std::optional<uint64_t> time, IHtmlPageObject& page)
{
    if (time)
        RETURN_IF_FAILED_EXPECTED(ShowTimeStamp(static_cast<int64_t>(*time), page));
    RETURN_IF_FAILED_EXPECTED(ShowProcessId(result, page));
    for (const UsageCounter& counter : USAGE_COUNTERS)
    {
        uint64_t value = 0;
        RETURN_IF_FAILED(ReadCounter(result, counter, value));
        // The element of a zero counter is not touched, so it gets neither a text nor the redAlert
        // mark.
        if (value != 0)
            RETURN_IF_FAILED_EXPECTED(ShowUsageValue(counter, value, page));
    }
    return S_OK;
}
