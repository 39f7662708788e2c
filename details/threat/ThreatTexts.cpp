/*
 * Maps the states, categories and actions of threats to string ids and sections by means of
 * constant tables. The functions look a value up and supply a fallback, or return nothing where
 * the caller has to cope with a missing text. The text for an item's action comes from several
 * tables asked in a fixed order, from the state of the whole threat down to the action tried on
 * the item. Some tests compare enumerators by order, so the order in which ThreatState and
 * ItemState are declared is part of the logic.
 */
#include "details/threat/ThreatTexts.h"

#include "strings/ThreatStrings.h"

#include <algorithm>

namespace
{
template <class Key>
struct Text
{
    Key key;
    UINT id;
};

// Returns the id of the first row with the key, so a second row for the same key would never be
// reached. The array is taken by reference to let the compiler deduce its length.
template <class Key, size_t COUNT>
std::optional<UINT> Find(const Text<Key> (&table)[COUNT], Key key)
{
    const auto* found = std::ranges::find(table, key, &Text<Key>::key);
    return found == std::end(table) ? std::nullopt : std::optional(found->id);
}

// Only states whose text differs from the default need a row; StatusTextOf answers
// IDS_STATUS_NOT_REMOVED for the rest.
constexpr Text<ThreatState> STATUS_TEXTS[] = {
    {ThreatState::Removed, IDS_STATUS_REMOVED},
    {ThreatState::Repaired, IDS_STATUS_REMOVED},
    {ThreatState::Excluded, IDS_STATUS_EXCLUDED},
    {ThreatState::Ignored, IDS_STATUS_IGNORED},
    {ThreatState::Blocked, IDS_STATUS_BLOCKED},
    {ThreatState::PartlyRemoved, IDS_STATUS_PARTLY_REMOVED},
    {ThreatState::NeedsRepairTool, IDS_STATUS_NEEDS_TOOL},
    {ThreatState::NeedsManualRemoval, IDS_STATUS_NEEDS_USER},
    {ThreatState::AccessDenied, IDS_STATUS_ACCESS_DENIED},
};

// Every other category is listed among the other items, without a label.
struct CategoryRow
{
    ItemCategory category;
    Section section;
    // A row may set a section without a label, as NetworkOther does.
    std::optional<UINT> label;
};

constexpr CategoryRow CATEGORIES[] = {
    {ItemCategory::RegistryEntry, Section::Registry, IDS_ITEM_REGISTRY_ENTRY},
    {ItemCategory::File, Section::Files, IDS_ITEM_FILE},
    {ItemCategory::Process, Section::Files, IDS_ITEM_PROCESS},
    {ItemCategory::SettingsFile, Section::Files, IDS_ITEM_SETTINGS_FILE},
    {ItemCategory::BatchFile, Section::Files, IDS_ITEM_BATCH_FILE},
    {ItemCategory::Service, Section::Other, IDS_ITEM_SERVICE},
    {ItemCategory::InfectedFile, Section::Files, IDS_ITEM_INFECTED_FILE},
    {ItemCategory::Component, Section::Registry, IDS_ITEM_COMPONENT},
    {ItemCategory::HostsEntry, Section::Network, IDS_ITEM_HOSTS_ENTRY},
    {ItemCategory::Folder, Section::Files, IDS_ITEM_FOLDER},
    {ItemCategory::NetworkProvider, Section::Network, IDS_ITEM_NETWORK_PROVIDER},
    {ItemCategory::NetworkOther, Section::Network, std::nullopt},
    {ItemCategory::Cookie, Section::Cookies, IDS_ITEM_COOKIE},
    {ItemCategory::BrowserSetting, Section::Network, IDS_ITEM_BROWSER_SETTING},
};

// Returns a copy, since the row for an unlisted category is made on the spot and a reference to it
// would dangle.
CategoryRow RowOf(ItemCategory category)
{
    const CategoryRow* found = std::ranges::find(CATEGORIES, category, &CategoryRow::category);
    return found == std::end(CATEGORIES) ? CategoryRow{category, Section::Other, std::nullopt} : *found;
}

constexpr Text<ItemKind> KIND_LABELS[] = {
    {ItemKind::BrowserAddOn, IDS_ITEM_BROWSER_ADDON},
    {ItemKind::Shortcut, IDS_ITEM_SHORTCUT},
};

// These hold for every item of the threat, whatever its own state.
constexpr Text<ThreatState> WHOLE_THREAT_ACTIONS[] = {
    {ThreatState::Excluded, IDS_ACTION_EXCLUDED},
    {ThreatState::Ignored, IDS_ACTION_IGNORED},
    {ThreatState::Blocked, IDS_ACTION_BLOCKED},
};

// These states settle the text alone, whatever action was tried. A state given a row here no
// longer reaches the later tests in DescribeItemAction.
constexpr Text<ItemState> STATE_ACTIONS[] = {
    {ItemState::Untouched, IDS_ACTION_NONE},    {ItemState::NotFound, IDS_ACTION_NOT_FOUND},
    {ItemState::Resolved, IDS_ACTION_RESOLVED}, {ItemState::AccessDenied, IDS_ACTION_ACCESS_DENIED},
    {ItemState::InUse, IDS_ACTION_IN_USE},      {ItemState::Protected, IDS_ACTION_PROTECTED},
};

struct ActionOutcome
{
    ItemAction action;
    UINT done;
    UINT failed;
};

// Holds the actions that are not worded as a removal. Any other action, ItemAction::Remove
// included, falls through to the removal texts at the end of DescribeItemAction.
constexpr ActionOutcome OUTCOMES[] = {
    {ItemAction::Repair, IDS_ACTION_REPAIRED, IDS_ACTION_NOT_REPAIRED},
    {ItemAction::Reset, IDS_ACTION_REPAIRED, IDS_ACTION_NOT_REPAIRED},
    {ItemAction::Terminate, IDS_ACTION_STOPPED, IDS_ACTION_NOT_STOPPED},
    {ItemAction::Suspend, IDS_ACTION_STOPPED, IDS_ACTION_NOT_STOPPED},
    {ItemAction::StopService, IDS_ACTION_STOPPED, IDS_ACTION_NOT_STOPPED},
};

constexpr Text<ChainAction> CHAIN_ACTIONS[] = {
    {ChainAction::None, IDS_ACTION_NOT_REMOVED},
    {ChainAction::Repaired, IDS_CHAIN_REPAIRED},
    {ChainAction::Removed, IDS_CHAIN_REMOVED},
};

constexpr Text<ThreatState> CHAIN_STATES[] = {
    {ThreatState::Removed, IDS_CHAIN_RESOLVED},
    {ThreatState::Unresolved, IDS_CHAIN_UNRESOLVED},
    {ThreatState::PartlyRemoved, IDS_CHAIN_PARTLY_RESOLVED},
};
} // namespace

bool IsStillPresent(ThreatState state)
{
    using enum ThreatState;
    // The range takes in every state declared from PartlyRemoved to Interrupted, so a state
    // inserted between them counts as present without any change here.
    return state == Unresolved || state == Failed || state == Ignored ||
           (state >= PartlyRemoved && state <= Interrupted);
}

UINT StatusTextOf(ThreatState state)
{
    return Find(STATUS_TEXTS, state).value_or(IDS_STATUS_NOT_REMOVED);
}

Section SectionOf(ItemCategory category)
{
    return RowOf(category).section;
}

Markup GetItemKindLabel(ItemCategory category, ItemKind kind)
{
    // The kind goes before the category: a Shortcut in the File category is labelled by
    // IDS_ITEM_SHORTCUT, and by IDS_ITEM_FILE only if the first text loads empty.
    if (const auto own = Find(KIND_LABELS, kind))
    {
        if (Markup label = Markup::Load(*own); !label.IsEmpty())
            return label;
    }
    const auto label = RowOf(category).label;
    return label ? Markup::Load(*label) : Markup();
}

Markup DescribeItemDetail(const ThreatItemRecord& item)
{
    Markup name, values;
    // The detail is shown for services only; for another kind it is passed over even when it is
    // filled.
    if (item.kind == ItemKind::Service && !item.detail.IsEmpty())
        name = Markup::Load(IDS_ITEM_SERVICE_NAME) + Markup::FromText(item.detail);
    if (item.values != ValueCount::None)
        values = Markup::Load(IDS_ITEM_VALUES) +
                 Markup::Load(item.values == ValueCount::One ? IDS_ITEM_ONE_VALUE : IDS_ITEM_SEVERAL_VALUES);
    return Joined(name, L", "_html, values);
}

UINT DescribeItemAction(const ThreatItemRecord& item, ThreatState threatState, bool needsRestart)
{
    // The threat's state outranks the item's: an item with AccessDenied in an ignored threat gets
    // IDS_ACTION_IGNORED.
    if (const auto text = Find(WHOLE_THREAT_ACTIONS, threatState))
        return *text;
    if (const auto text = Find(STATE_ACTIONS, item.state))
        return *text;

    if (item.state == ItemState::Pending && needsRestart)
        return IDS_ACTION_NEEDS_RESTART;
    // No restart is awaited here, so the threat's own outcome decides what became of a pending
    // item.
    if (item.state == ItemState::Pending)
        return threatState == ThreatState::Removed ? IDS_ACTION_RESOLVED : IDS_ACTION_NOT_REMOVED;

    // Failed and every state declared after it count as failures, apart from those that have
    // already returned above. With Terminate, Failed gives IDS_ACTION_NOT_STOPPED and a state
    // below it IDS_ACTION_STOPPED.
    const bool hasFailed = item.state >= ItemState::Failed;
    if (const auto* outcome = std::ranges::find(OUTCOMES, item.action, &ActionOutcome::action);
        outcome != std::end(OUTCOMES))
        return hasFailed ? outcome->failed : outcome->done;
    if (!hasFailed)
        return IDS_ACTION_REMOVED;
    return threatState == ThreatState::NeedsRepairTool ? IDS_ACTION_NEEDS_TOOL : IDS_ACTION_NOT_REMOVED;
}

std::optional<UINT> GetChainActionText(ChainAction action, ThreatState state)
{
    // This pair must be caught before the table, which would answer None with
    // IDS_ACTION_NOT_REMOVED. It does so for None with any other state.
    if (action == ChainAction::None && state == ThreatState::Unresolved)
        return IDS_ACTION_NONE;
    return Find(CHAIN_ACTIONS, action);
}

std::optional<UINT> GetChainStateText(ThreatState state)
{
    return Find(CHAIN_STATES, state);
}
