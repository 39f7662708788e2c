#include "HTMLGeneratorHelper.h"

#include "Composers.h"
#include "SafeStringLoader.h"
#include "strings/CardPageStrings.h"

#include <cf/ErrorReport.h>

#include <stdexcept>

namespace
{
// The details of suspicious activity that was blocked earlier read like those of any other threat.
void DescribePastActivity(CardContent& card)
{
    const CardStatus status = card.page.status;
    if (card.page.kind != PageKind::Generic || (status != CardStatus::History && status != CardStatus::HistoryDetails))
        return;

    card.page.kind = PageKind::FileOrigin;
    if (card.data.GetOrDefault(CARDPROP_DETAILTEXT).IsEmpty())
        SafeLoadString(card.file.detail, IDS_SUSPICIOUS_ACTIVITY_BLOCKED);
}

// A program that behaves like a threat is still running, so its card is not dismissed by accident.
void ConfirmClosingByDefault(CardContent& card)
{
    if (card.page.kind != PageKind::Behavioural || card.data.Has(CARDPROP_CLOSEMODE))
        return;

    card.page.closeMode = CloseMode::Confirm;
    card.data.Set(CARDPROP_CLOSEMODE, CloseMode::Confirm);
}
} // namespace

HRESULT CHTMLGeneratorHelper::FillAlertPage(cf::IKeyValueCollection* data, IHtmlPageObject* page)
{
    RETURN_HR_IF(E_POINTER, !data || !page || !m_pOwner);

    const HRESULT result = Guarded([&] {
        try
        {
            Fill(data, CCardPage(*page, *m_pOwner));
            return S_OK;
        }
        catch (const std::invalid_argument&)
        {
            return TraceIfFailed(E_INVALIDARG);
        }
    });
    if (result == E_OUTOFMEMORY)
        cf::CErrorReport{result, L"HTMLGeneratorHelper"};
    return result;
}

void CHTMLGeneratorHelper::Fill(const CProperties& data, const CCardPage& page)
{
    CardContent card{.data = data, .page = BuildPageRecord(data, page)};
    m_bPlainDetails |= card.page.isPlainDetails;
    card.file = BuildFileRecord(data, page, m_bPlainDetails);
    card.ratings = SetRatingVariables(data, page);

    DescribePastActivity(card);
    ConfirmClosingByDefault(card);

    Guarded([&] { ComposeLayout(card, page); });
    if (card.page.status == CardStatus::Browse)
        page.Set("repLevel", card.ratings.verdict);
    Guarded([&] { SetAppCardVariables(card, page); });
    Guarded([&] { ComposeDetailsFooter(card, page); });
}

HRESULT CHTMLGeneratorHelper::ComposeLayout(const CardContent& card, const CCardPage& page)
{
    switch (card.page.kind)
    {
    case PageKind::Download:
        return ComposeReputationAlert(card, page);
    case PageKind::Signature:
    case PageKind::Behavioural:
    case PageKind::Exploit:
        return ComposeRemediationActions(card, page);
    case PageKind::Generic:
        return ComposeGenericAlert(card, page);
    case PageKind::Quarantine:
        return ComposeSimpleAlert(card, page);
    case PageKind::Firewall:
        return ComposeFirewallAlert(card, page);
    default:
        if (const auto details = card.data.Get(CARDPROP_SECTIONDETAILS))
            TraceIfFailed(details->GetData(&m_spSections));
        return ComposeFileOriginAlert(card, BuildCategoryOptionList(card.data, m_spSections.Get(), page), page);
    }
}
