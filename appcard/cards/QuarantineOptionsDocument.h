#pragma once

#include "appcard/cards/StandardCardDocument.h"

// The card about a file and the quarantine. Of the file's details it shows only where the file came from.
class CQuarantineOptionsDocument final : public CStandardCardDocument
{
public:
    CQuarantineOptionsDocument() : CStandardCardDocument(CardSlot::Threat) {}

private:
    HRESULT FillFromAlert() override;
    HRESULT OnDetails(IReputationResultList& details) override;
};
