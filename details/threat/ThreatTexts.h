#pragma once

#include "details/threat/DetailSections.h"
#include "details/threat/ThreatItemAccessHelper.h"

// Which text says what about a threat and its items. The choices are string ids, but for the label of an item,
// which depends on the texts that the resources hold.

// Whether the threat is still where it was found, and is a threat.
bool IsStillPresent(ThreatState state);

UINT StatusTextOf(ThreatState state);

Section SectionOf(ItemCategory category);
// A kind's own label where the resources have a text for it, otherwise its category's; empty when neither has one.
Markup GetItemKindLabel(ItemCategory category, ItemKind kind);
Markup DescribeItemDetail(const ThreatItemRecord& item);
UINT DescribeItemAction(const ThreatItemRecord& item, ThreatState threatState, bool needsRestart);

// Nothing for an action or a state that has no text.
std::optional<UINT> GetChainActionText(ChainAction action, ThreatState state);
std::optional<UINT> GetChainStateText(ThreatState state);
