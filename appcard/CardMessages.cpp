/*
 * Receives the window messages of a card, hands those it knows to the document and passes the
 * answer back as the message's result. Fixed message numbers are tried first, then those known
 * only at run time. Several handlers finish work begun elsewhere: an answer is posted to the
 * card's window, and the handler writes it to the card data, the page or both. Nothing is
 * dispatched once m_closing is set.
 */
#include "appcard/AppCardBaseDocument.h"

#include "SafeStringLoader.h"
#include "appcard/CardMessageBox.h"
#include "appcard/ExplorerFallback.h"
#include "appcard/UpdateHelper.h"
#include "appcard/services/JobManager.h"
#include "appcard/services/NetworkCost.h"
#include "details/reputation/FileDetailsRows.h"
#include "tocsin/ObjectIds.h"

#include <dbt.h>

namespace
{
constexpr LRESULT MESSAGE_FAILED = -1;
constexpr DWORD CARD_TOAST_ID = 0;

// Reduces an HRESULT to -1 for any failure and 0 for any success, so S_FALSE also gives 0.
LRESULT ToMessageResult(HRESULT result)
{
    return FAILED(result) ? MESSAGE_FAILED : 0;
}
} // namespace

BOOL CAppCardBaseDocument::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                                DWORD mapId)
{
    // A card that has stopped its work must not be made to start any.
    if (mapId != 0 || m_closing.IsSet())
        return FALSE;

    // An empty answer leaves result as the caller set it and returns FALSE, so the message counts
    // as unhandled.
    const auto answer = Guarded([&] { return OnCardMessage(message, wParam, lParam); });
    result = answer.value_or(result);
    return answer.has_value();
}

std::optional<LRESULT> CAppCardBaseDocument::OnCardMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DEVICECHANGE:
        if (wParam == DBT_DEVICEREMOVECOMPLETE)
            OnDeviceRemoved();
        return 0;
    case WMU_FILE_GONE:
        OnFileGone();
        return 0;
    case WMU_USERTRUST_DONE:
        OnUserTrustDone(static_cast<Rating>(lParam));
        return 0;
    case WMU_WEBVETRATING:
        // This rating travels in wParam, as OnUrlRatingDone posts it, while the user's trust above
        // comes in lParam.
        return ToMessageResult(OnWebVetRating(static_cast<Rating>(wParam)));
    case WMU_ONLINECHECK_DONE:
        return OnOnlineCheckDone(wParam != 0);
    case WMU_APPCARD_REPLACE:
        YieldToOtherCard();
        return TRUE;
    case WMU_FILEINFO_READY:
        return OnFileInfoReady();
    case WMU_FILEDETAILS_ASYNCRESULT:
        return OnDetailsArrived();
    default:
        return OnRegisteredMessage(message, wParam, lParam);
    }
}

// The messages whose numbers are known only at run time.
std::optional<LRESULT> CAppCardBaseDocument::OnRegisteredMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == RWM_APPCARD_INIT)
        return IsLeaving() ? 0 : ToMessageResult(TraceIfFailed(OnAppCardInit()));
    if (message == RWM_APPCARD_FORWARD)
        return CUpdateIdxCallback::OnUpdateIdx(Page().Get(), wParam, lParam);
    if (message == RWM_APPCARD_TOAST)
        return OnImmersiveRequest();
    if (message == RWM_STARTUPCHECKRESULT)
        return SetPageInt("isStartup", static_cast<int>(lParam)) == E_POINTER ? E_POINTER : TRUE;
    if (message == RWM_APPCARD_ERROR)
    {
        OnCardError(static_cast<HRESULT>(lParam));
        return TRUE;
    }

    if (message == RWM_LOCATEFILE)
        SelectInExplorer(FilePath());
    else if (message == RWM_RUNPAGECOMMANDS)
        SendPageCommands();
    else
        return std::nullopt;
    return 0;
}

// Another card's trust reaches the card data even where the page cannot show it.
void CAppCardBaseDocument::OnUserTrustDone(Rating rating) const
{
    if (m_spCardPage)
        SetPageInt("userTrustRating", rating);
    Card().Set(CARDPROP_USERTRUSTRATING, rating);
}

LRESULT CAppCardBaseDocument::OnDetailsArrived()
{
    // An empty mailbox gives 0, as does a failure to render; 1 means that the details were
    // rendered.
    const auto details = m_spDetailsSink->Mailbox().Take();
    return details && SUCCEEDED(TraceIfFailed(OnDetails(**details)));
}

HRESULT CAppCardBaseDocument::OnDetails(IReputationResultList& details)
{
    return RenderFileDetails(&details, Card(), m_actionTypes, CardPage());
}

// While a full-screen application hides the card, a toast reminds the user of it.
LRESULT CAppCardBaseDocument::OnImmersiveRequest()
{
    const auto immersive = Card().Get(CARDPROP_IMMERSIVE);
    // The property has three states: absent compares unequal to true and gives -1, false gives 0
    // because no toast is needed, and only true goes on to the toast.
    if (immersive != true)
        return immersive ? 0 : MESSAGE_FAILED;

    if (FAILED(CreateFrameworkObject(OBJID_MetroNotification, m_spToast)))
        return MESSAGE_FAILED;

    m_spToast->SetParam(reinterpret_cast<uint64_t>(CardWindow()));
    return ToMessageResult(TraceIfFailed(m_spToast->NotifyImmersive(CARD_TOAST_ID, true)));
}

// Whoever asked for the commands hears back, also when the page could not run them.
void CAppCardBaseDocument::SendPageCommands() const
{
    const HWND notifyWindow = NotifyWindow();
    const CStringW commands = Card().GetOrDefault(CARDPROP_COMMANDS);
    if (!notifyWindow || commands.IsEmpty())
        return TraceWarning(L"The card has no commands to run, or nobody to report to");

    // A failure of submitCommands is traced but does not keep runCommands from being called.
    for (const char* script : {"submitCommands", "runCommands"})
        TraceIfFailed(CallPageScript(script, json::array({commands})));
    PostMessageW(notifyWindow, RWM_RUNPAGECOMMANDS, reinterpret_cast<WPARAM>(CardWindow()), 0);
}

void CAppCardBaseDocument::OnCardError(HRESULT failure)
{
    // Closes the card on every way out, but only after the error box has been answered, since the
    // scope ends there.
    const ScopeExit close([&] { CloseCard(); });
    SetPageString("hide", L"1");
    // The box below runs a message loop, in which a posted RWM_APPCARD_INIT can still arrive. The
    // flag keeps OnAppCardInit from showing the window again.
    m_bHidden = true;
    HostWindow()->ShowWindow(SW_HIDE);

    const CardErrorTexts texts = ChooseErrorTexts(failure, AreOnlineServicesEnabled(), IsTrafficHeld());
    const CStringW caption = SafeLoadStringById(texts.caption);
    // The plain system box steps in when the card's own box reports false, with the same text and
    // caption but no heading.
    if (!ShowCardMessageBox(m_hOwnerWnd, Markup::Load(texts.text), caption, texts.heading))
        MessageBoxW(m_hOwnerWnd, SafeLoadStringById(texts.text), caption, MB_OK);
}
