#pragma once

#include "module/Markup.h"

#include <cf/Properties.h>

// The rows that describe the event of a firewall card, by its CARDPROP_FWRULEKIND. Empty for a kind without any.
Markup BuildFirewallRuleText(const CProperties& card);

// Nothing when the event lists no items; empty for a kind that shows none.
std::optional<Markup> BuildItemListText(const CProperties& card);
