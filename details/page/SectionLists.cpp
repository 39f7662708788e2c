/*
 * Builds the entries of the activity drop-down and, under the same numbers, the lists that belong
 * to them. BuildCategoryOptionList hands out the numbers in rising order, and AddEntry appends
 * each option together with its list so that the two stay matched. The performance entry takes its
 * time, count and values either from an alert or from a usage summary, never from both. Page
 * variables are set along the way, so building the lists also changes the page.
 */
#include "SectionLists.h"

#include "SafeStringLoader.h"
#include "TimeTexts.h"
#include "details/NumberText.h"
#include "strings/CardPageStrings.h"
#include "tocsin/CardProperties.h"

#include <array>
#include <cmath>
#include <ctime>

namespace
{
struct UsageSource
{
    DWORD eventKey;
    DWORD summaryKey;
    UINT format;
};

// The order matters: ComposePerformanceSummary unpacks the values by position as cpu, memory,
// handles, reads and writes. The last two share a format and are told apart only by their place.
constexpr UsageSource USAGE_SOURCES[] = {
    {CARDPROP_PERFVALUE1.id, CARDPROP_USAGEVALUE1.id, IDS_USAGE_CPU},
    {CARDPROP_PERFVALUE2.id, CARDPROP_USAGEVALUE2.id, IDS_USAGE_MEMORY},
    {CARDPROP_PERFVALUE3.id, CARDPROP_USAGEVALUE3.id, IDS_USAGE_HANDLES},
    {CARDPROP_PERFVALUE4.id, CARDPROP_USAGEVALUE4.id, IDS_USAGE_IO},
    {CARDPROP_PERFVALUE5.id, CARDPROP_USAGEVALUE5.id, IDS_USAGE_IO},
};

struct UsageValue
{
    int isPresent = 0;
    CStringW text;
};

// A performance alert brings doubles; the reputation service's counters are integers.
std::optional<int64_t> ReadAmount(const CProperties& data, DWORD key)
{
    // 2 to the 63rd is the first double too large for int64_t, and converting it would be
    // undefined. A NaN fails the comparison as well, so it counts as no amount.
    constexpr double LIMIT = 0x1p63;
    if (const auto amount = data.Get(Property<double>{key}))
        return std::abs(*amount) < LIMIT ? std::optional(static_cast<int64_t>(*amount)) : std::nullopt;
    return data.Get(Property<int64_t>{key});
}

UsageValue FormatUsageValue(const CProperties& data, DWORD key, UINT format)
{
    const auto amount = ReadAmount(data, key);
    return amount ? UsageValue{true, FormatStringById(format, FormatInt64Grouped(*amount))} : UsageValue{};
}

auto BuildUsageValues(const CProperties& data, bool isEvent)
{
    std::array<UsageValue, std::size(USAGE_SOURCES)> values;
    std::ranges::transform(USAGE_SOURCES, values.begin(), [&](const UsageSource& source) {
        return FormatUsageValue(data, isEvent ? source.eventKey : source.summaryKey, source.format);
    });
    return values;
}

Markup ComposePerformanceSummary(const CProperties& data, const CCardPage& page)
{
    page.Set("perfAlert", true);
    page.OfferSettings(SettingsKind::Performance);

    const bool isEvent = data.Has(CARDPROP_PERFEVENTTIME);
    // The event time alone decides that this is an alert. A summary without a time is dated now.
    const uint64_t time =
        isEvent ? data.GetOrDefault(CARDPROP_PERFEVENTTIME) : data.Get(CARDPROP_USAGETIME).value_or(std::time(nullptr));
    const DWORD count = data.GetOrDefault(isEvent ? CARDPROP_PERFEVENTCOUNT : CARDPROP_USAGECOUNT);
    const auto [cpu, memory, handles, reads, writes] = BuildUsageValues(data, isEvent);

    return Markup::Load(IDS_USAGE_SUMMARY)
        .Format(FormatUsageTime(static_cast<int64_t>(time)), page.Id(CardElement::ToggleExclusion),
                page.FindId(CardElement::Settings).value_or(L""), Formatted(L"%u", count), cpu.isPresent, cpu.text,
                memory.isPresent, memory.text, handles.isPresent, handles.text, reads.isPresent, reads.text,
                writes.isPresent, writes.text);
}

void AddEntry(ContentRecord& content, int number, const Markup& option, const Markup& rows)
{
    content.options += option;
    content.lists += Markup::Load(IDS_SECTION_LIST).Format(number, rows);
}

void AddSection(ContentRecord& content, int number, const DetailSection& section)
{
    const Markup rowFormat = Markup::Load(IDS_FILE_ROW);
    Markup rows;
    for (const CStringW& item : section.items)
        rows += rowFormat.Format(Markup::FromTrusted(item));

    // A section without items still gets its option, with an empty list, and uses up its number.
    AddEntry(content, number, Markup::Load(IDS_SECTION_OPTION).Format(number, section.title), rows);
    content.itemCount += static_cast<DWORD>(section.items.size());
}
} // namespace

ContentRecord BuildCategoryOptionList(const CProperties& data, const CSectionListData* sections, const CCardPage& page)
{
    ContentRecord content;
    int number = 0;

    const bool hasProcess = data.GetOrDefault(CARDPROP_HASPROCESS) != 0;
    // Without a process only the option is left out; list 0 is added all the same.
    AddEntry(content, number, hasProcess ? Markup::Load(IDS_PROCESS_OPTION) : Markup(),
             Markup::Load(IDS_DEFAULT_SECTION));
    if (hasProcess)
        page.Set("process", true);

    if (sections)
    {
        for (const DetailSection& section : sections->m_sections)
            AddSection(content, ++number, section);
    }
    if (data.GetOrDefault(CARDPROP_PERFALERT))
    {
        ++number;
        AddEntry(content, number, Markup::Load(IDS_USAGE_OPTION).Format(number), ComposePerformanceSummary(data, page));
    }

    // Entry 0 does not count: a page with nothing but the process option is still empty, while an
    // alert without sections makes number 1 and the page is not.
    content.isEmpty = number == 0;
    return content;
}
