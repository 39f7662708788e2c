#pragma once

#include "details/reputation/ActionsGrid.h"

// Writes the answer of IReputation::RequestDetails into the page object "appcard" and keeps the card data in step.
HRESULT RenderFileDetails(IReputationResultList* details, const CProperties& card, ActionTypeMap& types,
                          IHtmlPageObject* page);
