/*
 * Routes what happens on the card's page to the code that acts on it. An element event is first
 * tried by its id as a name, then as a numbered element, which either closes the card as the
 * user's choice or starts an action. Script callbacks take a separate path by name, and those not
 * known here go on to the base class. Once the card is leaving, element events no longer act, so a
 * later click cannot change the answer.
 */
#include "appcard/AppCardBaseDocument.h"

namespace
{
bool Acts(UINT eventId)
{
    return eventId == HTMLEVENT_BUTTON || eventId == HTMLEVENT_LINK || eventId == HTMLEVENT_VALUECHANGED;
}

bool Counts(UINT eventId)
{
    // A change of selection is worth counting, but triggers no action.
    return Acts(eventId) || eventId == HTMLEVENT_SELECTIONCHANGED;
}

// The elements that answer the card with their own number.
bool IsChoice(CardElement element)
{
    // The test relies on the order of the enumerators: a new one placed between Cancel and
    // Terminate becomes a choice that closes the card. ThreatName is left out so that it reaches
    // the switch, where it opens an address, and Replaced because the card sets it itself when it
    // yields to another.
    return element >= CardElement::Cancel && element <= CardElement::Terminate && element != CardElement::ThreatName &&
           element != CardElement::Replaced;
}

// A second set of controls for three choices, which only the download page has.
constexpr std::pair<CardElement, CardElement> DOWNLOAD_SHORTCUTS[] = {
    {CardElement::AltAllow, CardElement::Allow},
    {CardElement::AltBlock, CardElement::Block},
    {CardElement::AltDelete, CardElement::Delete},
};

// For an action whose failure is its own affair: it is traced, and the click is answered normally.
HRESULT TracedOnly(HRESULT result, std::source_location where = std::source_location::current())
{
    // The default argument is evaluated where TracedOnly is called, so the trace names the
    // caller's line and not this one.
    TraceIfFailed(result, where);
    return S_OK;
}

HRESULT StoreFirewallOption(const CProperties& card, Property<FirewallOption> key, IHtmlPageObject* box)
{
    // Without a source element there is no state to read, and the stored option stays as it is.
    RETURN_HR_IF_EXPECTED(S_OK, !box);
    UINT state = 0;
    RETURN_IF_FAILED(box->GetState(&state));
    card.Set(key, state & HTMLSTATE_CHECKED ? FirewallOption::Checked : FirewallOption::Unchecked);
    return S_OK;
}
} // namespace

HRESULT CAppCardBaseDocument::OnElementEvent(IHtmlPage*, IHtmlPageObject* element, IHtmlEvent* event, bool*)
{
    RETURN_HR_IF(E_POINTER, !event);
    // Other success codes, such as the S_FALSE of a suppressed event, end as S_OK here; only
    // failures are passed on.
    RETURN_IF_FAILED(Guarded([&] { return OnAppCardElementEvent(element, *event); }));
    return S_OK;
}

HRESULT CAppCardBaseDocument::OnAppCardElementEvent(IHtmlPageObject* source, IHtmlEvent& event)
{
    // A suppressed event is recorded for telemetry but does nothing else, even if it is a button
    // click.
    if (event.IsSuppressed())
    {
        if (source && Counts(event.GetEventId()))
            m_clicks.RecordHit(source->ReadProperty("telemetry").value_or(L""));
        return S_FALSE;
    }

    RETURN_HR_IF(E_POINTER, !m_spCardPage);
    const wchar_t* id = event.GetElementId();
    if (!id || !Acts(event.GetEventId()) || IsLeaving())
        return S_OK;

    // An empty result means that the id is not a known name, which differs from a named action
    // that answered S_OK. Only then is the id looked up as a numbered element.
    if (const auto result = OnNamedElement(id, source))
        return *result;
    const auto element = FindCardElement(id);
    return element ? OnNumberedElement({*element, id, source}) : S_OK;
}

std::optional<HRESULT> CAppCardBaseDocument::OnNamedElement(std::wstring_view id, IHtmlPageObject* source)
{
    // Closes without the question that numbered choices go through in ConfirmAndClose.
    if (id == L"restoreable")
        return CloseCard(CardElement::Restore);
    if (id == L"graphSwitch")
        return OnGraphSwitch();
    if (id == L"fiProcessZoom")
        return TracedOnly(ShowZoomPopup());
    if (id == L"fwPublicNetworkOption")
        return StoreFirewallOption(Card(), CARDPROP_FWPUBLICNETWORK, source);
    if (id == L"fwDontAskAgain")
        return StoreFirewallOption(Card(), CARDPROP_FWDONTASKAGAIN, source);
    if (id == L"fwTimeStop")
        return TracedOnly(CallPageScript("setupCountdownEx", json::array({0})));
    return std::nullopt;
}

HRESULT CAppCardBaseDocument::OnNumberedElement(const Click& click)
{
    if (IsChoice(click.element))
        return ConfirmAndClose(click);

    for (const auto& [shortcut, action] : DOWNLOAD_SHORTCUTS)
    {
        // AltBlock on the download page closes the card with Block, without asking. On another
        // kind of page the shortcut goes on to the switch, whose default does nothing.
        if (click.element == shortcut && Card().Get(CARDPROP_PAGEKIND) == PageKind::Download)
            return CloseCard(action);
    }

    switch (click.element)
    {
    case CardElement::Option:
        return StoreOption(click);
    case CardElement::Help:
        return ShowAppCardHelp();
    case CardElement::LocateFile:
        return LocateFile();
    case CardElement::CheckNow:
        return RequestOnlineCheck();
    case CardElement::UserTrust:
        return SubmitTrustFromElement(click);
    case CardElement::ThreatInfo:
    case CardElement::ThreatName:
        // ThreatInfo has its address decoded before it is opened, ThreatName uses it as stored.
        return OpenResponseAddress(click.element == CardElement::ThreatInfo);
    case CardElement::Options:
    case CardElement::Details:
        return OpenRelatedCard(click.element);
    case CardElement::Copy:
        return TracedOnly(m_spCardPage->RunScript("copycontent"));
    case CardElement::SiteReport:
        return OpenSiteReport();
    case CardElement::ToggleExclusion:
        return OnExclusionSwitch();
    default:
        return S_OK;
    }
}

// The callbacks of every card ignore case. Other names go to the map that a kind of card fills.
HRESULT CAppCardBaseDocument::OnScriptCallback(IHtmlPage* page, IHtmlScriptCall* call, bool* handled)
{
    RETURN_HR_IF(E_POINTER, !call || !handled);
    return Guarded([&] {
        // A call without a name matches none of these and goes to the base class.
        const auto isNamed = [name = call->GetName()](const char* other) { return name && _stricmp(name, other) == 0; };
        // The arguments are read only when this is called, so CloseWindow works whatever the page
        // passes with it.
        const auto number = [&] { return JsonToInt(json::value(*call->GetArguments()), 0); };

        if (isNamed("CloseWindow"))
        {
            *handled = true;
            return CloseCard();
        }
        if (isNamed("savedTestcaseImage"))
            return OnTestcaseImageSaved(number(), *handled);
        if (isNamed("handleCallback"))
            return OnHandleCallback(number());
        return CHtmlDocumentBase::OnScriptCallback(page, call, handled);
    });
}

HRESULT CAppCardBaseDocument::OnTestcaseImageSaved(int number, bool& handled) const
{
    // With no window to notify, the callback is not marked as handled, yet the answer is still
    // S_OK.
    if (const HWND window = NotifyWindow())
    {
        PostMessageW(window, RWM_RUNPAGECOMMANDS, reinterpret_cast<WPARAM>(CardWindow()), number);
        handled = true;
    }
    return S_OK;
}

HRESULT CAppCardBaseDocument::OnHandleCallback(int value)
{
    // Stored before the owner is notified, so that the owner finds the new value in the card's
    // data. A negative number wraps: -1 is stored as 4294967295.
    Card().Set(CARDPROP_CALLBACKVALUE, static_cast<DWORD>(value));
    const HRESULT result = NotifyOwner(CARDNOTIFY_CALLBACK);
    if (IsWindow(m_hOwnerWnd))
        PostMessageW(m_hOwnerWnd, RWM_HANDLECALLBACK, static_cast<WPARAM>(value), 0);
    return result;
}
