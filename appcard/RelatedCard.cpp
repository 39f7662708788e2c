#include "appcard/AppCardBaseDocument.h"

#include "appcard/services/SharedStub.h"
#include "tocsin/ObjectIds.h"

#include <cf/ErrorReport.h>
#include <cf/Thread.h>

namespace
{
// Hands a card over to the main window process, which may take minutes to come up. Meanwhile the card that asked has
// to take its user's answer, and may well have closed: this ends only when the main window has the card, when its
// retries are spent, or with the process. Its own thread holds the last reference, and the library, until then.
class CMainWindowHandOver final : public CCountedObjectBase
{
public:
    explicit CMainWindowHandOver(CProperties card) noexcept : m_card(std::move(card)) {}

    HRESULT Start() noexcept
    {
        return Guarded([&] { return m_thread.Start([self = Ref(this)](const cf::CEvent&) { self->HandOver(); }); });
    }

private:
    void HandOver() const { ReportIfFailed(LaunchAppCardInMainWindow(m_card, nullptr)); }

    const CProperties m_card;
    cf::CThread m_thread;
};
} // namespace

HRESULT CAppCardBaseDocument::OpenRelatedCard(CardElement element)
{
    // On a related card, the way to a related card leads back.
    const CProperties card = Card();
    if (card.GetOrDefault(CARDPROP_RELATEDCARDOPEN))
    {
        CloseCard();
        return S_FALSE;
    }

    Ref<IAppCardAlert> alert;
    CProperties related;
    RETURN_IF_FAILED(CreateFrameworkObject(OBJID_AppCardAlert, alert));
    RETURN_IF_FAILED(alert->GetData(related.Put()));

    card.Set(CARDPROP_SUBFORM, card.Get(CARDPROP_PAGEKIND).value_or(PageKind::None));
    CopyKeyValueCollection(related, card);
    if (PrepareRelatedCard(related, element) == RelatedCardPlace::MainWindow)
        return MakeObject<CMainWindowHandOver>(related)->Start();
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
