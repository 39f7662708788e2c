/*
 * Takes a card from its window style to a filled and visible page. AdjustWindowStyle can refuse
 * the card; OnWindowCreated keeps the handle and posts the message that leads to OnAppCardInit,
 * which titles and shows the window. AttachAppCardObject must come before FillPage and
 * RequestDetails, because it obtains the page builder and the reputation plugin that they need.
 * RegisterOneCardPerFile lets cards find each other through a registration under the file's hash.
 */
#include "appcard/AppCardBaseDocument.h"

#include "ProductIcon.h"
#include "SafeStringLoader.h"
#include "details/FileNames.h"
#include "details/reputation/LineageHelper.h"
#include "details/reputation/Plugin.h"
#include "module/NotificationConfig.h"
#include "module/ProductInfo.h"
#include "module/TextUtilities.h"
#include "module/Vaultix.h"
#include "strings/CardStrings.h"
#include "tocsin/AlertOptions.h"

#include <cf/ErrorReport.h>

namespace
{
// These reach the page unescaped, so only the library's own may.
constexpr MarkupProperty MARKUP_PROPERTIES[] = {CARDPROP_FILEORIGINHTML, CARDPROP_FWRULETEXT, CARDPROP_FWITEMTEXT};

CStringW ReadCardTitle(IHtmlPage& page)
{
    Ref<IHtmlPageObject> header;
    TraceIfFailed(page.GetPageObject("app_card_header", header));
    CStringW title = header ? header->ReadText().value_or(L"") : L"";
    // Trim changes the title itself, so the text returned is the trimmed one. A header that is
    // absent, unreadable or blank leads to the default title.
    return title.Trim().IsEmpty() ? SafeLoadStringById(IDS_CARD_TITLE) : title;
}
} // namespace

HRESULT CAppCardBaseDocument::AdjustWindowStyle(HtmlWindowStyle* style)
{
    RETURN_HR_IF(E_POINTER, !style);
    const CProperties card = Card();
    // Kept for OnAppCardInit, which runs long after this call and posts the page commands if it is
    // set.
    m_bRunCommandsOnOpen = card.GetOrDefault(CARDPROP_RUNCOMMANDSONOPEN);
    RETURN_HR_IF_EXPECTED(E_ACCESSDENIED,
                          IsBelowPriorityFloor(NotificationSetting::PopupFloor, card.Get(ALERTOPT_PRIORITY)));

    style->extendedStyle |= WS_EX_APPWINDOW;
    style->style &= ~WS_CAPTION;
    return S_OK;
}

HRESULT CAppCardBaseDocument::OnWindowCreated(IHtmlHostWindow* window)
{
    RETURN_HR_IF(E_INVALIDARG, !window);
    HWND handle = nullptr;
    const HRESULT found = window->GetHwnd(&handle);
    RETURN_IF_FAILED(found);
    if (!handle)
    {
        TraceError(L"The card's window has no handle");
        return found;
    }
    m_hCardWnd = handle;
    // Posted and not called, so that the initialisation runs from the message loop after this
    // method has returned.
    PostToCard(RWM_APPCARD_INIT);
    return S_FALSE;
}

HRESULT CAppCardBaseDocument::AttachAppCardObject()
{
    RETURN_HR_IF(E_OUTOFMEMORY, FAILED(m_jobs.Start()));
    // A page object already held means that the card was attached before. The second call ends
    // here, before it could replace the object or notify the owner again.
    RETURN_HR_IF(E_INVALIDARG, m_spCardPage);
    const Ref<IHtmlPage> page = Page();
    RETURN_HR_IF(E_FAIL, !page);
    RETURN_IF_FAILED(page->GetPageObject("appcard", m_spCardPage));
    // Catches missing card data, and a page object that is null despite a success, before either
    // is used.
    RETURN_IF_FAILED(CheckCardReady());

    for (const MarkupProperty& key : MARKUP_PROPERTIES)
        Card().Remove(key);

    // A failure of the owner is kept until the end, so the page builder and the plugin are still
    // set up.
    const HRESULT ownerAnswer = AttachOwner();
    m_spPageBuilder = MakeObject<CHTMLGeneratorHelper>(this);
    // A plugin that fails, or gives no object, has the last word, whatever the owner answered. A card without the
    // object goes on.
    const HRESULT pluginAnswer = MapFrameworkResult(CreateOptionalPxwObject(m_spReputation));
    RETURN_IF_FAILED_EXPECTED(pluginAnswer);
    if (!m_spReputation)
    {
        TraceError(L"The community data plugin gave no object");
        return pluginAnswer;
    }
    return FAILED(ownerAnswer) ? ownerAnswer : S_OK;
}

HRESULT CAppCardBaseDocument::CheckCardReady() const
{
    return Card() && m_spCardPage ? S_OK : E_POINTER;
}

// The sink leaves the card data, so that no copy of them holds the owner.
HRESULT CAppCardBaseDocument::AttachOwner()
{
    const CProperties card = Card();
    m_hOwnerWnd = static_cast<HWND>(LongToHandle(card.GetOrDefault(CARDPROP_OWNERWINDOW)));
    Ref<IAppCardOwnerSink> sink = card.Get(CARDPROP_OWNERSINK);
    card.Remove(CARDPROP_OWNERSINK);

    // The lock covers only the change of the sink. It is released before NotifyOwner, so that the
    // owner is not called while this method holds it.
    cf::CSyncLock lock(m_lock);
    m_spOwnerSink = std::move(sink);
    lock.Unlock();
    return NotifyOwner(CARDNOTIFY_ATTACHED);
}

void CAppCardBaseDocument::EnsureFileName() const
{
    const CProperties card = Card();
    if (card.Has(CARDPROP_FILENAME))
        return;

    const auto displayName = card.Get(CARDPROP_DISPLAYNAME);
    const CStringW name = WithoutQuotes(displayName ? *displayName : GetFileDisplayName(card, FilePath(), true));
    // An empty name or NO_ACCESS is not stored, so a later call finds the property still absent
    // and tries again.
    if (!name.IsEmpty() && name != NO_ACCESS)
        card.Set(CARDPROP_FILENAME, name);
}

CWindowRegistration CAppCardBaseDocument::Registration(CardSlot slot) const
{
    // The slot's number is part of the name: CardSlot::Firewall is 4 and gives "handle4". Cards of
    // one file in different slots therefore do not displace each other.
    return {m_sRegistrationKey, Formatted(L"handle%d", slot), SettingsLibrary::Trusted};
}

// Returns true only when this card has given way to an earlier one. False lets it go on, also when
// there is no hash or the registration cannot be read; it then stays unregistered.
bool CAppCardBaseDocument::RegisterOneCardPerFile()
{
    const CProperties card = Card();
    m_eSlot = ChooseCardSlot(card, m_eSlot);
    const Ref<cf::IBufferValue> digest = card.Get(CARDPROP_FILEHASH32);
    if (!digest || digest->View().empty())
        return false;

    m_sRegistrationKey = L"Appcard\\" + ToHexString(digest->View());
    // A registration that cannot be read may still be another card's: only one that is absent, or names no window,
    // is taken over.
    const CWindowRegistration registration = Registration(m_eSlot);
    HWND earlier = nullptr;
    if (const OBJRESULT found = registration.Lookup(earlier); FAILED(found) && found != CFERR_NOT_FOUND)
        return false;
    if (IsWindow(earlier) && earlier != CardWindow())
    {
        // A modal card's caller waits for an answer, and a card of a vanished file is out of date.
        if (!card.GetOrDefault(CARDPROP_KEEPDATA) && m_spInspector->FileIsPresent(FilePath()))
        {
            RevealWindow(earlier);
            YieldToOtherCard();
            return true;
        }
        // The earlier card answers this in OnCardMessage by yielding. Posting does not wait for
        // that, so the registration below can change hands while the other window still exists.
        PostMessageW(earlier, WMU_APPCARD_REPLACE, 0, 0);
    }

    TraceIfFailed(registration.Register(CardWindow()));
    return false;
}

HRESULT CAppCardBaseDocument::FillPage()
{
    RETURN_HR_IF(E_POINTER, !m_spPageBuilder);
    return ReportIfFailed(m_spPageBuilder->FillAlertPage(Card().Collection(), CardPage()));
}

HRESULT CAppCardBaseDocument::StartLineageJob()
{
    const auto job = MakeObject<CLineageHelper>();
    job->SetWindow(CardWindow());
    RETURN_IF_FAILED(job->SetSink(Card()));
    return AddJob(job);
}

HRESULT CAppCardBaseDocument::RequestDetails()
{
    RETURN_HR_IF(E_POINTER, !m_spReputation);
    // Opened before the request, because the service answers on its own thread, possibly before
    // RequestDetails returns, and the answer needs a window to go to.
    m_spDetailsSink->Mailbox().Open(CardWindow());
    return ReportIfFailed(m_spReputation->RequestDetails(m_spDetailsSink.Get()));
}

HRESULT CAppCardBaseDocument::FinishDocumentReady()
{
    // The steps below rely on this check; ShowOptionState, for one, uses m_spCardPage without
    // testing it.
    RETURN_IF_FAILED(CheckCardReady());
    const CProperties card = Card();
    if (!card.Has(CARDPROP_FILEPATH))
        SetPageString("fileDoesNotExist", L"Yes");
    // The result is ignored, so a rating that cannot be requested does not fail the start.
    if (const CStringW location = card.GetOrDefault(CARDPROP_LOCATION); !location.IsEmpty())
        RequestUrlRating(location);

    const DWORD productType = GetProductInfo().ProductType();
    SetPageInt("showZelInfo", productType != SUITELAYOUT_BASIC);
    SetPageInt("producttype", static_cast<int>(productType));
    ShowOptionState();
    SetPageString("admin", IsVaultixAvailable() ? L"1" : L"0");

    if (const Ref<IHtmlHostWindow> host = HostWindow(); host && card.Get(CARDPROP_CLOSEMODE) == CloseMode::Locked)
        TraceIfFailed(host->SetCloseRestricted(true));
    return S_OK;
}

void CAppCardBaseDocument::ShowOptionState() const
{
    const auto checked = Card().Get(CARDPROP_OPTIONCHECKED);
    Ref<IHtmlPageObject> box;
    if (checked && SUCCEEDED(TraceIfFailed(m_spCardPage->GetElementById(ElementIdOf(CardElement::Option), box))))
        TraceIfFailed(box->SetValue(json::value(*checked)));
}

HRESULT CAppCardBaseDocument::OnAppCardInit()
{
    const Ref<IHtmlPage> page = Page();
    const Ref<IHtmlHostWindow> host = HostWindow();
    RETURN_HR_IF(E_NOINTERFACE, !host);

    // A card whose page the engine has not handed over is still shown, under the name that any card may have.
    if (!page)
        TraceError(L"The card has no page to take its title from");
    m_sTitle = page ? ReadCardTitle(*page) : SafeLoadStringById(IDS_CARD_TITLE);
    if (!m_bHidden && !SetForegroundWindow(CardWindow()))
        TraceVerbose(L"The card was refused the foreground");
    const HRESULT icon = TraceIfFailed(host->SetWindowIconFromResource(IDI_PRODUCT, HtmlIconSize::Both, this));
    host->SetWindowText(m_sTitle);
    if (!m_bHidden)
        host->ShowWindow(SW_SHOW);
    // Posted, so the commands run only after this method has finished and the window has its
    // title.
    if (m_bRunCommandsOnOpen)
        PostToCard(RWM_RUNPAGECOMMANDS);
    // Without a page the window has been shown by now, but the caller still gets a failure.
    return page ? icon : E_FAIL;
}

void CAppCardBaseDocument::BringCardToFront() const
{
    const HWND window = CardWindow();
    const HWND foreground = GetForegroundWindow();
    if (!IsWindow(window) || window == foreground)
        return;

    // Windows hands the foreground only to a thread that shares the input of the one that has it.
    const DWORD ourThread = GetCurrentThreadId();
    const DWORD theirThread = GetWindowThreadProcessId(foreground, nullptr);
    // With no window in the foreground, theirThread is 0 and attaching fails, so attached stays
    // false and nothing is undone at the end.
    const bool attached = theirThread != ourThread && AttachThreadInput(ourThread, theirThread, TRUE);
    if (!SetForegroundWindow(window))
        TraceWarning(L"The card was refused the foreground");
    if (theirThread != ourThread)
    {
        // Going into the topmost band and straight out again puts the card above other ordinary
        // windows without keeping it topmost, even when the foreground was refused.
        for (const HWND band : {HWND_TOPMOST, HWND_NOTOPMOST})
            HostWindow()->SetWindowPos(band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    // Threads left attached would go on sharing their input state, such as focus and activation.
    if (attached)
        AttachThreadInput(ourThread, theirThread, FALSE);
}
