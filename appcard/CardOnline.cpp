/*
 * Gets online ratings for the card's file and for the address it came from, and shows them. The
 * file check goes through the watch; OnOnlineCheckDone then reads the reputation and moves the
 * page's trustChecked from running to done or failed. The address rating arrives on a thread of
 * the feature service, which only posts it to the card's window, where OnWebVetRating stores it.
 */
#include "appcard/AppCardBaseDocument.h"

#include "appcard/CardMessageBox.h"
#include "details/reputation/ReputationHelper.h"
#include "module/features/FeatureManager.h"
#include "strings/CardStrings.h"

namespace
{
// The values of the page's "trustChecked".
enum TrustCheck : int
{
    TRUSTCHECK_FAILED = -1,
    TRUSTCHECK_RUNNING = 0,
    TRUSTCHECK_DONE = 1,
};

CProperties UrlRatingArguments(const CStringW& location)
{
    const CProperties arguments = CProperties::Create();
    arguments.Set(URLRATING_ADDRESS, cf::CreateStringValue(location));
    return arguments;
}

CProperties AsCollection(const Ref<cf::IObject>& object)
{
    return object.As<cf::IKeyValueCollection>();
}

// On a thread of the feature service.
HRESULT OnUrlRatingDone(HWND card, const CProperties& answer)
{
    if (const auto rating = answer.Get(URLRATING_RATING))
        PostMessageW(card, WMU_WEBVETRATING, static_cast<WPARAM>(*rating), 0);
    else
        TraceWarning(L"The file's address has no rating");
    return S_OK;
}
} // namespace

// The watch runs the check. A card whose file has none must not go on saying that it checks.
HRESULT CAppCardBaseDocument::RequestOnlineCheck() const
{
    // Running is written before the request, so that the failure written after a refusal is the
    // value that stays. The caller gets S_OK in both cases; only the page tells them apart.
    SetPageInt("trustChecked", TRUSTCHECK_RUNNING);
    if (!m_spFileWatch || !m_spFileWatch->RequestOnlineCheck())
        SetPageInt("trustChecked", TRUSTCHECK_FAILED);
    return S_OK;
}

LRESULT CAppCardBaseDocument::OnOnlineCheckDone(bool reachable)
{
    Ref<IHtmlPageObject> control;
    if (!m_spReputation || !m_spCardPage ||
        FAILED(m_spCardPage->GetElementById(ElementIdOf(CardElement::CheckNow), control)))
        return FALSE;

    Ref<IReputationResult> result;
    const HRESULT queried = TraceIfFailed(GetReputation(Card(), Reputation(), result));
    if (reachable && SUCCEEDED(queried) && result)
    {
        ShowOnlineAnswer(*result);
        return TRUE;
    }

    // Worth another try once the machine is online.
    if (!reachable || queried == HR_SERVICE_OFFLINE)
        control->ChangeState(0, HTMLSTATE_DISABLED);
    SetPageInt("trustChecked", TRUSTCHECK_FAILED);
    // An unreachable service shows only in the page's state. A check that reached it but brought
    // no result also opens a box, and for HR_SERVICE_OFFLINE the button is enabled again as well.
    if (reachable)
        ShowCardFailureBox(Markup::Load(IDS_CARD_SERVICE_FAILED));
    return FALSE;
}

void CAppCardBaseDocument::ShowOnlineAnswer(IReputationResult& result) const
{
    const auto trust = static_cast<Rating>(ReadDword(result, Fact::TrustRating).value_or(TRUST_UNKNOWN));
    const auto userTrust = ReadDword(result, Fact::UserTrustRating);
    // A missing user rating appears on the page as USERTRUST_NONE, but leaves the value in the
    // card data as it was.
    if (userTrust)
        Card().Set(CARDPROP_USERTRUSTRATING, static_cast<Rating>(*userTrust));

    SetPageInt("userTrustRating", static_cast<Rating>(userTrust.value_or(USERTRUST_NONE)));
    SetPageInt("trustRating", trust);
    // The card data take the trust rating only if the page accepted the finished state.
    if (SUCCEEDED(SetPageInt("trustChecked", TRUSTCHECK_DONE)))
        Card().Set(CARDPROP_TRUSTRATING, trust);
}

HRESULT CAppCardBaseDocument::RequestUrlRating(const CStringW& location)
{
    // SM_CLEANBOOT is nonzero in safe mode, where no rating is requested.
    RETURN_HR_IF_EXPECTED(E_ACCESSDENIED, GetSystemMetrics(SM_CLEANBOOT));
    if (m_urlRating.GetState() == FEATURESTATE_UNAVAILABLE)
        RETURN_IF_FAILED(LoadFeatureById(FEATURE_UrlRating, m_urlRating));

    // The callback captures the window handle and not the document, so an answer that comes late
    // touches no member of the card.
    return TraceIfFailed(m_urlRating.RunCommandAsync(
        UrlRatingArguments(location), [card = CardWindow()](const GUID&, const CProperties&, cf::IObject* answer) {
            return OnUrlRatingDone(card, AsCollection(answer));
        }));
}

HRESULT CAppCardBaseDocument::OnWebVetRating(Rating rating) const
{
    RETURN_IF_FAILED(CheckCardReady());
    // Stored before the page is told, so the card data keep the rating even if the page refuses
    // it.
    Card().Set(CARDPROP_WEBVETRATING, rating);
    return SetPageInt("webVetRating", rating);
}

// The address of the report on the site; it stays empty when there is none.
HRESULT CAppCardBaseDocument::ResolveLocationUrl(const CStringW& location, CStringW& address) const
{
    RETURN_HR_IF_EXPECTED(S_OK, location.IsEmpty());

    // A wrapper of its own keeps this synchronous run apart from m_urlRating, which
    // RequestUrlRating uses for asynchronous ones.
    CFeatureWrapper feature;
    Ref<cf::IObject> result;
    RETURN_IF_FAILED(LoadFeatureById(FEATURE_UrlRating, feature));
    RETURN_IF_FAILED(feature.RunCommand(UrlRatingArguments(location), m_closing.Handle(), result));

    const CProperties answer = AsCollection(result);
    RETURN_HR_IF(E_FAIL, !answer);
    if (const auto report = answer.Get(URLRATING_REPORT))
        address = report->GetText();
    return S_OK;
}
