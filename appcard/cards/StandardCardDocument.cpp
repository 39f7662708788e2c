/*
 * Runs the common start-up of the alert cards: attach the card object, fill the card data, write
 * the page, then start the later work. Derived cards supply FillFromAlert and may extend
 * AfterFill, but the order is fixed here.
 */
#include "appcard/cards/StandardCardDocument.h"

#include "details/reputation/ReputationHelper.h"

#include <cf/ErrorReport.h>

HRESULT CStandardCardDocument::OnDocumentReady()
{
    REPORT_AND_RETURN_IF_FAILED(AttachAppCardObject());
    const HRESULT filled = Guarded([&] { return FillFromAlert(); });
    // Only a successful fill, S_FALSE included, gets to the registration. If that returns true,
    // start-up ends before the page is written.
    if (SUCCEEDED(ReportsFailedFill() ? ReportIfFailed(filled) : TraceIfFailed(filled)))
        RETURN_HR_IF_EXPECTED(E_ABORT, RegisterOneCardPerFile());

    RETURN_IF_FAILED_EXPECTED(FillPage());
    TraceIfFailed(Guarded([&] { return AfterFill(); }));
    return FinishDocumentReady();
}

HRESULT CStandardCardDocument::AfterFill()
{
    TraceIfFailed(Guarded([&] { return StartLineageJob(); }));
    return RequestDetails();
}

Ref<IReputationResult> CStandardCardDocument::AttachReputation() const
{
    const CProperties card = Card();
    Ref<IReputationResult> result = GetReputationResultProperty(card);
    if (result)
        return result;
    if (FAILED(TraceIfFailed(GetReputation(card, Reputation(), result))))
        return nullptr;

    // Stored so that later callers share this result instead of looking the file up again.
    card.Set(CARDPROP_PXWFILEOBJECT, result);
    return result;
}

HRESULT CUrgentCardDocument::OnAppCardInit()
{
    const HRESULT result = CStandardCardDocument::OnAppCardInit();
    // Runs even when the initialisation above has failed.
    BringCardToFront();
    return result;
}
