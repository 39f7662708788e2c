#include "appcard/AppCardBaseDocument.h"

// The first answer stands, whatever is still waiting in the window's queue.
HRESULT CAppCardBaseDocument::CloseCard(std::optional<CardElement> action)
{
    RETURN_HR_IF_EXPECTED(S_OK, IsLeaving());
    const CProperties card = Card();
    if (action)
        card.Set(CARDPROP_USERACTION, *action);
    card.Set(CARDPROP_CLOSEMODE, CloseMode::Free);

    RETURN_IF_FAILED_EXPECTED(PostToCard(WM_CLOSE));
    m_bLeaving = true;
    return S_OK;
}

// The registration belongs to the other card from now on.
HRESULT CAppCardBaseDocument::YieldToOtherCard()
{
    m_bReplaced = true;
    return CloseCard(CardElement::Replaced);
}

HRESULT CAppCardBaseDocument::OnClose()
{
    return Guarded([&] { return CloseCard(); });
}

// A page that cannot ask has nothing against it.
bool CAppCardBaseDocument::AskPageToConfirm(const json::value& question) const
{
    const Ref<IHtmlPage> page = Page();
    json::value answer;
    return !page || FAILED(TraceIfFailed(page->CallScriptResult("alert.MakeCertain", question, true, answer))) ||
           JsonToBool(answer);
}

bool CAppCardBaseDocument::MayClose() const
{
    if (IsLeaving())
        return true;

    const CloseMode mode = Card().GetOrDefault(CARDPROP_CLOSEMODE);
    if (mode == CloseMode::Confirm)
        return AskPageToConfirm(json::array({CardElement::Cancel}));
    return mode != CloseMode::Locked;
}

HRESULT CAppCardBaseDocument::OnClosing(int* result)
{
    return Guarded([&] {
        if (!MayClose())
            return S_FALSE;

        WindDown();
        if (result)
            *result = IDOK;
        return S_OK;
    });
}

// Stops all that works for the card. Waits only for what ends by itself.
void CAppCardBaseDocument::WindDown()
{
    if (m_closing.IsSet())
        return;
    m_closing.Set();
    m_bLeaving = true;

    Guarded([&] { StopOwnWork(); });
    CloseRelatedCard();
    m_clicks.Flush();
    m_jobs.Stop();
    m_spDetailsSink->Mailbox().Close();
    m_urlRating.ResetChangeEvent();
    m_urlRating.Uninitialize();
    if (m_spFileWatch)
        m_spFileWatch->Stop();

    if (const CProperties card = Card(); !card.Get(CARDPROP_USERACTION))
        card.Set(CARDPROP_USERACTION, CardElement::Cancel);
    if (!m_bReplaced && !m_sRegistrationKey.IsEmpty())
        TraceIfFailed(Registration(m_eSlot).Unregister(CardWindow()));
}

HRESULT CAppCardBaseDocument::OnClosed()
{
    // A window that lost its page or its owner ends without OnClosing.
    Guarded([&] { WindDown(); });

    const CProperties card = Card();
    const bool keep = card.GetOrDefault(CARDPROP_KEEPDATA);
    NotifyOwner(CARDNOTIFY_CLOSED);
    DetachOwner();
    if (card && !keep)
        card->RemoveAll();
    if (m_spReputation)
        TraceIfFailed(m_spReputation->Close());

    m_spFileWatch.Reset();
    m_spToast.Reset();
    m_spCardPage.Reset();
    m_hCardWnd = nullptr;
    const cf::CSyncLock lock(m_lock);
    m_card = {};
    return S_OK;
}
