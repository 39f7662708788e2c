/*
 * Shows a reputation answer on the card's page. RenderFileDetails takes the first entry, lets
 * CDetailRows write its rows, then adds the actions and any new usage, and ends with the count on
 * the label. Once there is an entry, the codes returned by the steps before the label are not
 * looked at, and the result is that of the label.
 */
#include "details/reputation/FileDetailsRows.h"

#include "details/reputation/DetailRows.h"
#include "details/reputation/UsageDetails.h"

#include <cf/ErrorReport.h>
#include <cf/Text.h>

namespace
{
HRESULT FirstEntry(IReputationResultList& details, Ref<IReputationResult>& entry)
{
    DWORD count = 0;
    REPORT_AND_RETURN_IF_FAILED(details.GetCount(&count));
    REPORT_AND_RETURN_IF_FAILED(count == 0 ? HR_NOT_FOUND : S_OK);
    RETURN_IF_FAILED(details.GetEntry(0, &entry));
    RETURN_HR_IF(E_FAIL, !entry);
    return S_OK;
}

void ShowNewUsage(IReputationResult& result, const CProperties& card, IHtmlPageObject& page)
{
    const auto time = ReadQword(result, Fact::UsageTime);
    // A card without a stored time differs from every number, so its usage is shown even if the
    // answer has no time.
    if (card.GetOrDefault(CARDPROP_PERFDETAILS) && card.Get(CARDPROP_PERFDATATIME) != time.value_or(0))
        ShowUsageDetails(result, time, page);
}

HRESULT ShowActionCount(IHtmlPageObject& page, DWORD count)
{
    Ref<IHtmlPageObject> label;
    RETURN_IF_FAILED(page.QuerySelector(R"(label[label="actions"])", label));
    RETURN_IF_FAILED(label->SetText(Formatted(L"%u", count)));
    return TraceIfFailed(label->SetIntProperty("updated", 1));
}
} // namespace

HRESULT RenderFileDetails(IReputationResultList* details, const CProperties& card, ActionTypeMap& types,
                          IHtmlPageObject* page)
{
    RETURN_HR_IF(E_POINTER, !details || !card || !page);
    return Guarded([&] {
        Ref<IReputationResult> result;
        RETURN_IF_FAILED_EXPECTED(FirstEntry(*details, result));

        const CDetailRows rows(*result, card, *page);
        rows.ShowFileRows();
        rows.ShowRatingRows();

        // Starts from the card's number and is not written back here, so repeated answers do not
        // add up: 5 rows and 3 actions make 8 each time.
        DWORD count = card.GetOrDefault(CARDPROP_DETAILROWCOUNT);
        RenderActionsGrid(*page, card, *result, types, count);
        ShowNewUsage(*result, card, *page);
        return ShowActionCount(*page, count);
    });
}
