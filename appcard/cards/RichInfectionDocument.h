#pragma once

#include "appcard/cards/StandardCardDocument.h"

// The card about a threat that was detected in a file. The kinds of detection differ only in the card data that
// CRichInfectionHelper derives for them.
class CRichInfectionDocument final : public CStandardCardDocument
{
public:
    CRichInfectionDocument() : CStandardCardDocument(CardSlot::Threat) {}

private:
    HRESULT FillFromAlert() override;
    HRESULT AfterFill() override;

    bool m_bReputationCached = false;
};
