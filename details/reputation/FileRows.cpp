/*
 * Fills the rows that describe the file, its usage levels included. ShowFileRows calls the methods
 * one after another; each looks up its fact and element through FindRow, writes to the page and
 * then passes the value to the card, through StoreIfShown except in ShowText. For times and
 * ratings the card gets the raw value, not the wording shown.
 */
#include "SafeStringLoader.h"
#include "details/FileNames.h"
#include "details/page/LevelTexts.h"
#include "details/page/TimeTexts.h"
#include "details/reputation/DetailRows.h"
#include "strings/ReputationStrings.h"

namespace
{
CStringW RowText(UINT id, const CStringW& value)
{
    // Starts as a bare %s so that the value can still be shown if the text does not load.
    CStringW format = L"%s";
    SafeLoadString(format, id);
    return Formatted(format, value);
}
} // namespace

void CDetailRows::ShowFileRows() const
{
    ShowFileName();
    ShowText("publisher", Fact::Publisher, CARDPROP_PUBLISHER);
    ShowText("signature", Fact::Signature, CARDPROP_SIGNATURE);
    ShowTime("installed", Fact::InstalledTime, CARDPROP_INSTALLEDTIME);
    ShowTime("last_used", Fact::LastUsedTime, CARDPROP_LASTUSEDTIME);
    ShowLocation();
    ShowStartup();
    ShowText("versionno", Fact::Version, CARDPROP_VERSION);
    ShowUsageRating("avg_cpu_usage", Fact::CpuRating, IDS_ROW_CPU, CARDPROP_CPURATING);
    ShowUsageRating("avg_memory_usage", Fact::MemoryRating, IDS_ROW_MEMORY, CARDPROP_MEMORYRATING);
    ShowPerformance();
}

void CDetailRows::ShowFileName() const
{
    // A name that the card already has wins over the answer's.
    if (!m_card.GetOrDefault(CARDPROP_FILENAME).IsEmpty())
        return;
    if (const auto row = FindRow<CStringW>("filename", Fact::Name))
    {
        const CStringW name = WithoutQuotes(row->value);
        StoreIfShown(row->element->SetText(name), CARDPROP_FILENAME, name);
    }
}

void CDetailRows::ShowText(const char* name, Fact fact, TextProperty property) const
{
    if (const auto row = FindRow<CStringW>(name, fact))
    {
        // A value that differs from the card's only in case is stored even if the element refuses
        // it, so the card takes over the answer's spelling.
        const bool isStored = m_card.GetOrDefault(property).CompareNoCase(row->value) == 0;
        if (SUCCEEDED(TraceIfFailed(row->element->SetContent(row->value))) || isStored)
            m_card.Set(property, row->value);
    }
}

void CDetailRows::ShowTime(const char* name, Fact fact, UnixTimeProperty property) const
{
    CStringW text;
    if (const auto row = FindRow<uint64_t>(name, fact);
        row && FormatTime64DateTime(static_cast<int64_t>(row->value), text))
        StoreIfShown(row->element->SetText(text), property, row->value);
}

void CDetailRows::ShowLocation() const
{
    if (const auto row = FindRow<CStringW>("whereurl", Fact::Location))
    {
        const HRESULT shown = row->element->SetText(RowText(IDS_ROW_LOCATION, row->value));
        // The page shows the fact's text in its row format, while the card takes what ReadLocation
        // makes of the answer, and the fact's text only if that gives nothing.
        StoreIfShown(shown, CARDPROP_LOCATION, ReadLocation(m_result).value_or(row->value));
    }
}

void CDetailRows::ShowStartup() const
{
    // The element only proves that the page has this row; the value itself goes to the page.
    if (const auto row = FindRow<bool>("startup", Fact::IsStartup))
        StoreIfShown(m_page.SetBoolProperty("isStartup", row->value), CARDPROP_ISSTARTUP, row->value);
}

void CDetailRows::ShowUsageRating(const char* name, Fact fact, UINT format, Property<Rating> property) const
{
    if (const auto row = FindRow<Rating>(name, fact))
        StoreIfShown(row->element->SetText(RowText(format, LoadUsageLevelText(row->value))), property, row->value);
}

void CDetailRows::ShowPerformance() const
{
    if (const auto row = FindRow<Rating>("performance", Fact::PerformanceRating))
    {
        TraceIfFailed(row->element->SetText(LoadUsageLevelText(row->value)));
        // This property decides whether the rating is stored; a failure to write the text above
        // does not.
        StoreIfShown(m_page.SetIntProperty("performanceRating", row->value), CARDPROP_PERFORMANCERATING, row->value);
    }
}
