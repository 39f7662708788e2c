/*
 * Shows a card without any lookup, going straight from the attached card object to the page. A
 * failed fill is reported but does not keep the page from being written.
 */
#include "appcard/cards/UnknownDocument.h"

#include "appcard/cards/PageTests.h"

#include <cf/ErrorReport.h>

void CUnknownDocument::BuildCallbackMap()
{
    // The page is fetched when the callback runs, not when it is registered.
    AddScriptCallback("testContent", [this](ScriptCall&) { return ShowTestGraph(CardPage()); });
}

HRESULT CUnknownDocument::OnDocumentReady()
{
    REPORT_AND_RETURN_IF_FAILED(AttachAppCardObject());
    ReportIfFailed(FillFromAlert());
    RETURN_IF_FAILED_EXPECTED(FillPage());
    return FinishDocumentReady();
}

HRESULT CUnknownDocument::FillFromAlert()
{
    TraceVerbose(L"A card of no known kind shows \"%s\"", FilePath());
    return StartPageTest(Card(), *CardPage());
}
