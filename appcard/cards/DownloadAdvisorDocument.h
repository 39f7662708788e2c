#pragma once

#include "appcard/cards/StandardCardDocument.h"

// The card about a file that has just been downloaded: its reputation, its origin and any threat in it.
class CDownloadAdvisorDocument final : public CUrgentCardDocument
{
public:
    CDownloadAdvisorDocument() : CUrgentCardDocument(CardSlot::Download) {}

private:
    HRESULT FillFromAlert() override;
};
