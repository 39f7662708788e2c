#include "appcard/cards/RichInfectionDocument.h"

#include "details/reputation/ReputationHelper.h"
#include "details/threat/RichInfectionHelper.h"

HRESULT CRichInfectionDocument::FillFromAlert()
{
    const CProperties card = Card();
    CRichInfectionHelper(card).BuildDetailsByCardType();

    m_bReputationCached = static_cast<bool>(GetReputationResultProperty(card));
    const Ref<IReputationResult> result = AttachReputation();
    return result ? CopyReputationFacts(card, result.Get()) : S_FALSE;
}

// A detection that brings no community data has no lineage or details to wait for.
HRESULT CRichInfectionDocument::AfterFill()
{
    return m_bReputationCached ? CStandardCardDocument::AfterFill() : PostToCard(WMU_FILEINFO_READY);
}
