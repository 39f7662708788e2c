#pragma once

#include <crv/HtmlPage.h>
#include <pxw/Reputation.h>

#include <map>

// The number of each kind of action. The card owns it, so that a kind keeps its option from answer to answer.
using ActionTypeMap = std::map<CStringW, DWORD>;

// Lists what the file did and whom it talked to, and adds the number of its actions to `count`.
HRESULT RenderActionsGrid(IHtmlPageObject& page, const CProperties& card, IReputationResult& result,
                          ActionTypeMap& types, DWORD& count);
