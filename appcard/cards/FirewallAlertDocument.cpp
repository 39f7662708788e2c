/*
 * Fills the firewall card from the event in the card data and from the program's reputation.
 * FillFromAlert stores both as card properties before the page is written; AfterFill then sets
 * what the page needs on top, such as header, threat level, countdown and default answer. The
 * reputation has to be read first, because m_bReputationFlag feeds the threat level.
 */
#include "appcard/cards/FirewallAlertDocument.h"

#include "appcard/cards/FirewallRuleTexts.h"
#include "appcard/cards/FirewallThreatLevel.h"
#include "appcard/services/NetworkCost.h"
#include "details/reputation/ReputationHelper.h"

namespace
{
// In place of a path, for traffic that no program owns.
constexpr const wchar_t* SYSTEM_PROGRAM = L"system";

// Of Fact::Flags.
constexpr DWORD REPUTATIONFLAG_VOUCHED_FOR = 0x1;

// The firewall's own answers have the bits above this one.
constexpr DWORD LAST_FILE_ANSWER = 0x800;

bool IsFirewallAnswer(CardButtons answer)
{
    // The whole number is compared: 0x800 itself is not a firewall answer, 0x1000 is.
    return answer != CardButtons::Unspecified && static_cast<DWORD>(answer) > LAST_FILE_ANSWER;
}
} // namespace

HRESULT CFirewallAlertDocument::FillFromAlert()
{
    const CProperties card = Card();
    card.Set(CARDPROP_PAGEKIND, PageKind::Firewall);
    card.Set(CARDPROP_FIREWALLCARD, true);

    // Kept until the event is written, so that a failed lookup is still returned but does not cost
    // the card its firewall texts.
    const HRESULT result = FillReputation();
    Guarded([&] {
        FillEvent();
        EnsureFileName();
    });
    return result;
}

HRESULT CFirewallAlertDocument::FillReputation()
{
    const Ref<IReputationResult> result = AttachReputation();
    RETURN_HR_IF_EXPECTED(S_FALSE, !result);
    // A result without flags gives false, and so does a failed lookup, which never gets here.
    m_bReputationFlag = ReadDword(*result, Fact::Flags).value_or(0) & REPUTATIONFLAG_VOUCHED_FOR;
    return CopyReputationFacts(Card(), result.Get());
}

void CFirewallAlertDocument::FillEvent() const
{
    const CProperties card = Card();
    if (const auto items = BuildItemListText(card))
        card.Set(CARDPROP_FWITEMTEXT, items->Html());
    if (card.Has(CARDPROP_FWRULEKIND))
        card.Set(CARDPROP_FWRULETEXT, BuildFirewallRuleText(card).Html());

    // The firewall's countdown and buttons replace those in the card data. AfterFill reads
    // CARDPROP_COUNTDOWN later to start the countdown on the page.
    if (const auto seconds = card.Get(CARDPROP_FWCOUNTDOWNSOURCE))
        card.Set(CARDPROP_COUNTDOWN, *seconds);
    if (const auto buttons = card.Get(CARDPROP_PRESETPAGESTYLE))
        card.Set(CARDPROP_PAGESTYLE, *buttons);

    if (const auto option = card.Get(CARDPROP_FWPUBLICNETWORK))
        SetPageInt("PublicNetwork", static_cast<uint16_t>(*option));
    if (card.GetOrDefault(CARDPROP_FILEPATH).CompareNoCase(SYSTEM_PROGRAM) == 0)
        SetPageInt("SystemAlert", TRUE);
}

HRESULT CFirewallAlertDocument::AfterFill()
{
    if (IsTrafficHeld())
        SetPageString("netmeter_no_traffic", L"1");

    ShowHeader();
    SetPageInt("threatLevel", static_cast<int>(ComputeThreatLevel(Card(), m_bReputationFlag)));
    ShowDefaultAnswer();
    if (const auto seconds = Card().Get(CARDPROP_COUNTDOWN))
        TraceIfFailed(CallPageScript("setupCountdownEx", json::array({*seconds})));
    TraceIfFailed(CardPage()->CallScript("setRecommendedFWOption", json::value()));
    // A step above that returns a failure does not stop the card, so the lineage job and the
    // request for details still start here.
    return CUrgentCardDocument::AfterFill();
}

HRESULT CFirewallAlertDocument::ShowHeader() const
{
    Ref<IHtmlPageObject> header;
    RETURN_IF_FAILED(FindPageObject("app_card_header", header));
    return TraceIfFailed(header->SetText(Card().GetOrDefault(CARDPROP_FWHEADERTEXT)));
}

// The user may walk away from the question only when the firewall has an answer of its own.
void CFirewallAlertDocument::ShowDefaultAnswer() const
{
    const auto answer = Card().Get(CARDPROP_FWDEFAULTBUTTON);
    if (answer)
        SetPageInt("button_fwdefault", static_cast<int>(*answer));
    // A default of 0x800 or less restricts closing just as a missing one does.
    if (const Ref<IHtmlHostWindow> host = HostWindow())
        TraceIfFailed(host->SetCloseRestricted(!answer || !IsFirewallAnswer(*answer)));
}
