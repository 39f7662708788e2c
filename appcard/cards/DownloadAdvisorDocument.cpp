#include "appcard/cards/DownloadAdvisorDocument.h"

#include "details/reputation/ReputationHelper.h"
#include "details/threat/RichInfectionHelper.h"
#include "module/TextUtilities.h"
#include "module/Vaultix.h"

namespace
{
constexpr DWORD WORST_REPUTATION_LEVEL = 1;

// The suite has decided already, or lets nobody overrule it.
bool OnlyInforms(const CProperties& card)
{
    return card.GetOrDefault(CARDPROP_FORCEOVERRIDE) || !card.Get(CARDPROP_ALLOWOVERRIDE).value_or(true);
}

void OfferDetails(const CProperties& card, bool isThreat)
{
    card.Set(CARDPROP_PAGESTYLE, CardButtons::Close);
    card.Set(CARDPROP_STATUS, isThreat ? CardStatus::ThreatDetails : CardStatus::FileDetails);
}

void OfferChoices(const CProperties& card, bool isThreat)
{
    if (isThreat)
    {
        card.Set(CARDPROP_PAGEKIND, PageKind::Signature);
        card.Set(CARDPROP_PAGESTYLE, CardButtons::Block | CardButtons::Delete);
        card.Set(CARDPROP_ALERTCLASS, CardButtons::Delete);
    }
    else
    {
        card.Set(CARDPROP_PAGESTYLE, CardButtons::Block | CardButtons::Allow | CardButtons::Delete);
        if (card.Get(CARDPROP_REPUTATIONLEVEL) == WORST_REPUTATION_LEVEL)
            card.Set(CARDPROP_ALERTCLASS, CardButtons::Block);
    }

    // Only an administrator's answer may stand for the future.
    if (IsVaultixAvailable())
    {
        card.Set(CARDPROP_OPTIONCHECKED, true);
        card.Set(CARDPROP_SHOWDONTASK, true);
    }
}

void EnsureLocation(const CProperties& card)
{
    auto location = card.Get(CARDPROP_ENCODEDLOCATION);
    if (!location || card.Has(CARDPROP_LOCATION))
        return;

    DecodeUrlText(*location, *location);
    card.Set(CARDPROP_LOCATION, *location);
}
} // namespace

HRESULT CDownloadAdvisorDocument::FillFromAlert()
{
    const CProperties card = Card();
    CRichInfectionHelper threat(card);
    const bool isThreat = threat.GetThreatState();
    card.Set(CARDPROP_PAGEKIND, PageKind::Download);
    card.Set(CARDPROP_OPTIONCHECKED, false);
    card.Set(CARDPROP_SHOWDONTASK, false);

    const Ref<IReputationResult> reputation = AttachReputation();
    if (OnlyInforms(card))
        OfferDetails(card, isThreat);
    else
        OfferChoices(card, isThreat);

    threat.SetResponseText();
    threat.BuildSignatureDetails(true);
    EnsureFileName();
    if (reputation)
        TraceIfFailed(CopyReputationFacts(card, reputation.Get()));
    EnsureLocation(card);
    return S_OK;
}
