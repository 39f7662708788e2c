#include "UsageEvents.h"

#include "ClickStore.h"
#include "ElementTable.h"

#include <cf/Trace.h>

#include <set>

namespace
{
constexpr const wchar_t* CLICK_TIME_FIELD = L"a";
constexpr const wchar_t* SEARCH_AREA = L"InproductSearch";
constexpr const wchar_t* SEARCH_ERROR_VALUE = L"Error";
constexpr int MAX_FIELD_LENGTH = 1023;

enum class FieldKind
{
    Text,
    Number,
};

struct CustomSearchField
{
    const wchar_t* valueName;
    const wchar_t* letter;
    FieldKind kind;
};

constexpr CustomSearchField SEARCH_FIELDS[] = {
    {L"LaunchSrc", L"A", FieldKind::Number},
    {L"TerminateSrc", L"B", FieldKind::Number},
    {L"SearchKeyCount", L"C", FieldKind::Number},
    {L"Keyword", L"D", FieldKind::Text},
    {L"Selection", L"E", FieldKind::Number},
    {L"Action", L"F", FieldKind::Number},
    {L"InProductResultCount", L"G", FieldKind::Number},
    {L"FileResultCount", L"H", FieldKind::Number},
    {L"WebResultCount", L"I", FieldKind::Number},
    {L"ActiveTab", L"J", FieldKind::Number},
    {L"HelpResultCount", L"K", FieldKind::Number},
};

std::optional<CStringW> FieldText(const CKeySnapshot& record, const CustomSearchField& field)
{
    if (const auto* text = record.Find<CStringW>(field.valueName); text && field.kind == FieldKind::Text)
        return text->Left(MAX_FIELD_LENGTH);
    if (const auto* number = record.Find<DWORD>(field.valueName); number && field.kind == FieldKind::Number)
        return Formatted(L"%ld", *number);
    return std::nullopt;
}

std::set<uint64_t> ClickTimes(const CKeySnapshot& element)
{
    const CKeySnapshot* timestamps = element.FindSubkey(TIMESTAMPS_SUBKEY);
    if (!timestamps)
        return {};
    const auto times = timestamps->ValuesOfKind<uint64_t>();
    return {times.begin(), times.end()};
}
} // namespace

std::vector<DataPoint> ClickEvents(const CStringW& areaName, const CKeySnapshot& element)
{
    const auto* elementId = element.Find<CStringW>(ELEMENT_ID_VALUE);
    const std::set<uint64_t> times = ClickTimes(element);
    if (!elementId || times.empty())
    {
        TraceWarning(L"The element %s of %s lacks its id or its click times", element.Name(), areaName);
        return {};
    }

    std::vector<DataPoint> events;
    if (const auto number = FindElementNumber(areaName, *elementId))
    {
        for (const uint64_t time : times)
            events.push_back({TelemetryEvent::ElementClick, *number, {{CLICK_TIME_FIELD, Formatted(L"%I64d", time)}}});
    }
    return events;
}

std::vector<DataPoint> CustomRecordEvents(const CStringW& areaName, const CKeySnapshot& record)
{
    if (areaName.CompareNoCase(SEARCH_AREA) != 0)
    {
        TraceWarning(L"No fields are known for the records of %s", areaName);
        return {};
    }

    const auto* error = record.Find<DWORD>(SEARCH_ERROR_VALUE);
    DataPoint event{TelemetryEvent::SearchRecord, error ? *error : 0};
    for (const CustomSearchField& field : SEARCH_FIELDS)
    {
        if (auto text = FieldText(record, field))
            event.fields.push_back({field.letter, std::move(*text)});
        else
            TraceVerbose(L"The record %s has no %s", record.Name(), field.valueName);
    }
    return {event};
}
