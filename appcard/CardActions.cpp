/*
 * Carries out what the user picks on a card: closing it with an answer, storing an option, opening
 * help or addresses, finding the file, and rating the file's trust. The handlers read their input
 * from the clicked element, looked up through m_spCardPage, or from the card's data, and tell the
 * user of some failures in a message box. A trust rating passes through three stages in a fixed
 * order: it is submitted, then shown on this card, then posted to other windows.
 */
#include "appcard/AppCardBaseDocument.h"

#include "appcard/CardMessageBox.h"
#include "appcard/services/HelpLauncher.h"
#include "appcard/services/LocateFileThread.h"
#include "appcard/services/MessageBoxes.h"
#include "appcard/services/Vaultix.h"
#include "details/reputation/UserTrust.h"
#include "module/ResourceModules.h"
#include "module/TextUtilities.h"
#include "module/Vaultix.h"
#include "strings/CardStrings.h"

namespace
{
constexpr TextProperty CONFIRMATION_TEXTS[] = {CARDPROP_CONFIRMTEXT1, CARDPROP_CONFIRMTEXT2, CARDPROP_CONFIRMTEXT3,
                                               CARDPROP_CONFIRMTEXT4, CARDPROP_CONFIRMTEXT5};

// The wParam of RWM_LOCATEFILE.
constexpr WPARAM LOCATE_THREAD_NOT_STARTED = 4;

HRESULT PostUserTrust(HWND window, Rating rating)
{
    // Posting only queues the message. S_OK means that it was queued, not that the other window
    // has handled it.
    RETURN_LAST_ERROR_IF(!PostMessageW(window, WMU_USERTRUST_DONE, 0, rating));
    return S_OK;
}

// A text that is missing keeps its place.
json::value ConfirmationQuestion(const CProperties& card, CardElement choice)
{
    json::value question = json::array({choice});
    UINT place = 1;
    for (const TextProperty& key : CONFIRMATION_TEXTS)
    {
        if (const CStringW text = card.GetOrDefault(key); !text.IsEmpty())
            JsonSetItem(question, place, text);
        // Counts on even when a text is empty. The choice has index 0, so the third text goes to
        // index 3 whether or not the second exists.
        ++place;
    }
    return question;
}
} // namespace

HRESULT CAppCardBaseDocument::ConfirmAndClose(const Click& click)
{
    // A click without a source element closes the card unasked. A refusal answers S_OK too,
    // because a card that stays open is no failure.
    if (click.source && !AskPageToConfirm(ConfirmationQuestion(Card(), click.element)))
        return S_OK;
    return CloseCard(click.element);
}

HRESULT CAppCardBaseDocument::StoreOption(const Click& click) const
{
    Ref<IHtmlPageObject> box;
    UINT state = 0;
    RETURN_IF_FAILED(m_spCardPage->GetElementById(click.id, box));
    RETURN_IF_FAILED(box->GetState(&state));
    // Reached only once the state has been read, so a failed lookup leaves the stored option as it
    // was. The mask ignores the other state bits.
    Card().Set(CARDPROP_OPTIONCHECKED, (state & HTMLSTATE_CHECKED) != 0);
    return S_OK;
}

HRESULT CAppCardBaseDocument::ShowAppCardHelp() const
{
    if (const auto topic = ChooseHelpTopic(Card()))
        CrvHelpLauncher().LaunchHelp(*topic, GetDesktopWindow());
    else
        TraceWarning(L"The card names no help topic");
    return S_OK;
}

HRESULT CAppCardBaseDocument::LocateFile() const
{
    const CStringW path = FilePath();
    // An empty path starts no thread and still answers S_OK.
    if (path.IsEmpty() || SUCCEEDED(TraceIfFailed(LocateFileThread().Start(path, CardWindow()))))
        return S_OK;
    // Only a path whose thread could not be started gets here. The window learns of it through the
    // same message that carries the locate results, with the code 4.
    PostToCard(RWM_LOCATEFILE, LOCATE_THREAD_NOT_STARTED);
    return E_FAIL;
}

HRESULT CAppCardBaseDocument::OpenResponseAddress(bool decode) const
{
    CStringW address = Card().GetOrDefault(CARDPROP_RESPONSE);
    if (decode)
        DecodeUrlText(address, address);

    // Only the decoded address answers that it could not be opened. The box tells the user of either.
    const HRESULT opened = OpenAddress(address);
    return decode ? opened : S_OK;
}

HRESULT CAppCardBaseDocument::OpenSiteReport() const
{
    const CStringW location = Card().GetOrDefault(CARDPROP_LOCATION);
    CStringW address;
    // A location that is empty or cannot be resolved ends quietly. A resolved but empty address
    // means there is no report; it is traced, and OpenAddress then does nothing with it.
    if (location.IsEmpty() || FAILED(TraceIfFailed(ResolveLocationUrl(location, address))))
        return S_OK;
    if (address.IsEmpty())
        TraceInfo(L"The rating service has no report on %s", location);
    OpenAddress(address);
    return S_OK;
}

HRESULT CAppCardBaseDocument::OpenAddress(const CStringW& address) const
{
    // Nothing to open counts as success, so callers may pass on an empty address without a check.
    // The error box is only for an address that the launcher refused.
    if (address.IsEmpty() || OpenUrlWithLauncher(address))
        return S_OK;
    ShowBrowserError(CardWindow());
    return E_FAIL;
}

HRESULT CAppCardBaseDocument::OnGraphSwitch()
{
    // A user who declines gets E_FAIL as the answer, and monitoring is not touched.
    RETURN_HR_IF_EXPECTED(E_FAIL, !ConfirmMonitoringSwitch(CardWindow(), m_sTitle));
    return SetPerformanceMonitoring(true);
}

HRESULT CAppCardBaseDocument::OnExclusionSwitch()
{
    // The exclusion is toggled only after this launch has succeeded.
    RETURN_IF_FAILED(LaunchVaultix(FirstResourceModule(), nullptr));
    return ToggleExclusion();
}

HRESULT CAppCardBaseDocument::SubmitTrustFromElement(const Click& click)
{
    Ref<IHtmlPageObject> control;
    RETURN_IF_FAILED(m_spCardPage->GetElementById(click.id, control));
    if (!IsVaultixAvailable())
    {
        ShowNotAdminBox(m_sTitle);
        return S_FALSE;
    }

    // A missing attribute or one that does not start with a number becomes level 0, and is
    // submitted as such.
    const auto level = static_cast<DWORD>(_wtoi(control->ReadProperty("trust").value_or(L"")));
    const HRESULT submitted = SubmitUserTrustRating(level, Reputation(), Card());
    // A declined submission gets its own box, but is then answered as a failure like the others,
    // so the page keeps its old rating.
    if (submitted == E_ABORT)
        ShowCardMessageBox(nullptr, Markup::Load(IDS_CARD_TRUST_DECLINED), m_sTitle, IDS_CARD_ERROR_HEADING);
    RETURN_IF_FAILED(submitted);

    // A page without the trust meter is told nothing, and neither are the other cards.
    const Ref<IHtmlPage> page = Page();
    // The rating has been submitted by now. A failure from here on concerns only its display, and
    // does not take it back.
    RETURN_HR_IF(E_FAIL, !page);
    Ref<IHtmlPageObject> meter;
    RETURN_IF_FAILED(page->GetPageObject("trust", meter));

    // Only the trust level is shown as trusted; other levels appear as no rating.
    const Rating rating = level == RATINGLEVEL_TRUST ? USERTRUST_TRUSTED : USERTRUST_NONE;
    RETURN_IF_FAILED(ShowUserTrust(rating));
    return AnnounceUserTrust(rating);
}

HRESULT CAppCardBaseDocument::ShowUserTrust(Rating rating) const
{
    // The page comes first: if it does not take the value, the card's data keep the old rating and
    // AnnounceUserTrust is not reached.
    RETURN_IF_FAILED(SetPageInt("userTrustRating", rating));
    Card().Set(CARDPROP_USERTRUSTRATING, rating);
    return S_OK;
}

// To the window that this card was opened from, or else to the other cards of its file. A card that is not registered
// is not told, and neither is one whose registration cannot be read: the registration answers the same for both. The
// first failure is answered, once every card has been told.
HRESULT CAppCardBaseDocument::AnnounceUserTrust(Rating rating) const
{
    if (const HWND parent = GetParent(CardWindow()); IsWindow(parent))
        return PostUserTrust(parent, rating);
    // A card in another slot, or one without a registration key, has nobody to tell, which is no
    // failure.
    if (m_eSlot != CardSlot::FileDetails || m_sRegistrationKey.IsEmpty())
        return S_OK;

    HRESULT told = S_OK;
    for (const CardSlot slot : {CardSlot::Download, CardSlot::Firewall})
    {
        const HWND other = Registration(slot).Find();
        // The result is kept only while no failure is held. If the post to the download card
        // fails, the firewall card is still told, but the first error is what gets answered.
        if (const HRESULT posted = other ? PostUserTrust(other, rating) : S_OK; SUCCEEDED(told))
            told = posted;
    }
    return told;
}
