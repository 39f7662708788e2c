#include "appcard/AppCardBaseDocument.h"

#include "appcard/services/SharedStub.h"
#include "tocsin/ObjectIds.h"

#include <cf/ErrorReport.h>

namespace
{
// The main window process may take minutes to come up. Meanwhile the card has to take its user's answer.
class CHandOverJob final : public cf::CJob
{
public:
    explicit CHandOverJob(CProperties card) noexcept : m_card(std::move(card)) {}

    void Run(const cf::CEvent& stop) override { TraceIfFailed(LaunchAppCardInMainWindow(m_card, stop.Handle())); }

private:
    const CProperties m_card;
};
} // namespace

HRESULT CAppCardBaseDocument::OpenRelatedCard(CardElement element)
{
    // On a related card, the way to a related card leads back.
    const CProperties card = Card();
    if (card.GetOrDefault(CARDPROP_RELATEDCARDOPEN))
        return CloseCard();

    Ref<IAppCardAlert> alert;
    CProperties related;
    RETURN_IF_FAILED(CreateFrameworkObject(OBJID_AppCardAlert, alert));
    RETURN_IF_FAILED(alert->GetData(related.Put()));

    card.Set(CARDPROP_SUBFORM, card.Get(CARDPROP_PAGEKIND).value_or(PageKind::None));
    CopyKeyValueCollection(related, card);
    if (PrepareRelatedCard(related, element) == RelatedCardPlace::MainWindow)
        return AddJob(MakeObject<CHandOverJob>(related));
    return ShowRelatedCard(alert, related, element);
}

HRESULT CAppCardBaseDocument::ShowRelatedCard(const Ref<IAppCardAlert>& alert, const CProperties& related,
                                              CardElement element)
{
    m_spRelatedCard = alert;
    const HRESULT shown = alert->Show(CardWindow());
    m_spRelatedCard.Reset();
    REPORT_AND_RETURN_IF_FAILED(shown);

    if (element == CardElement::Options && related.GetOrDefault(CARDPROP_OPTIONCHECKED))
        Card().Set(CARDPROP_OPTIONCHECKED, true);
    const auto action = AdoptedAction(related, element);
    return action ? CloseCard(action) : shown;
}

void CAppCardBaseDocument::CloseRelatedCard() const
{
    HWND window = nullptr;
    if (m_spRelatedCard && SUCCEEDED(TraceIfFailed(m_spRelatedCard->GetWindow(&window))))
        SendMessageW(window, WM_CLOSE, 0, 0);
}
