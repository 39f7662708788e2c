/*
 * Rates a firewall event by the first rule that applies: the user's trust, then the firewall's own
 * finding, then the reputation. A program that the user trusts is thus None even when the event is
 * severe.
 */
#include "appcard/cards/FirewallThreatLevel.h"

#include "tocsin/CardProperties.h"

namespace
{
bool IsSevere(DWORD severity)
{
    // Both ends of the range count as severe.
    return severity >= FWSEVERITY_FIRST_HIGH && severity <= FWSEVERITY_LAST_HIGH;
}

bool AdvisesToStop(std::optional<CardButtons> recommended)
{
    return recommended == CardButtons::Terminate || recommended == CardButtons::BlockAlways;
}
} // namespace

FirewallThreatLevel ComputeThreatLevel(const CProperties& card, bool isVouchedFor)
{
    using enum FirewallThreatLevel;
    if (card.Get(CARDPROP_USERTRUSTRATING) == USERTRUST_TRUSTED)
        return None;

    const DWORD severity = card.Get(CARDPROP_FWFIELD143).value_or(FWSEVERITY_ORDINARY);
    if (IsSevere(severity) || AdvisesToStop(card.Get(CARDPROP_ALERTCLASS)))
        return High;

    switch (card.Get(CARDPROP_TRUSTRATING).value_or(NOT_RATED))
    {
    case NOT_RATED:
        // Without a rating, an ordinary or missing severity gives Low; another severity below or
        // above the high range gives None.
        return severity == FWSEVERITY_ORDINARY ? Low : None;
    case TRUST_UNKNOWN:
        return Low;
    case TRUST_UNPROVEN:
    case TRUST_BAD:
        return Medium;
    case TRUST_POOR:
        return isVouchedFor ? Low : Medium;
    case TRUST_FAVOURABLE:
        return isVouchedFor ? None : Medium;
    default:
        return None;
    }
}
