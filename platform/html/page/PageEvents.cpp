/*
 * Builds the event and callback objects that a document receives from the page's JSON reports.
 */
#include "PageEvents.h"

#include "json/JsonService.h"

#include <cf/Text.h>

CElementEvent::CElementEvent(const Json& report, bool suppressed)
    : m_nId(report.at("id")), m_bSuppressed(suppressed), m_sElementId(FromUtf8(report.value("elementId", "")))
{
}

CScriptCall::CScriptCall(const Json& report)
    : m_sName(report.at("name")), m_nArguments(static_cast<UINT>(report.at("args").size()))
{
    // With three arguments, records 0 to 2 hold them, 3 stays empty and 4 takes the result.
    m_values.records.resize(m_nArguments + 2);
    for (UINT index = 0; index < m_nArguments; ++index)
        WriteRecord(m_values.records[index], report["args"][index]);
}

CScriptCall::OwnedRecords::~OwnedRecords()
{
    for (JsonRecord& record : records)
        ClearRecord(record);
}
