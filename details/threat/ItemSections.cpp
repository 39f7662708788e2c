/*
 * Turns the items of a threat into rows, laid out by the threat's type. A standard threat lists
 * items under the section of their category, archives, mail and containers show each chain of
 * nested files as one row, and a boot record gets a single line. The rows gather in m_sections and
 * are not stored on the card here, so BuildSectionList has to run afterwards. For a standard
 * threat, AddCategoryItemSections must come before NoteStandardThreat, which reads the flags that
 * it sets.
 */
#include "SafeStringLoader.h"
#include "details/FileNames.h"
#include "details/threat/NestedObjects.h"
#include "details/threat/RichInfectionHelper.h"
#include "details/threat/ThreatTexts.h"
#include "strings/ReputationStrings.h"
#include "strings/ThreatStrings.h"

#include <algorithm>
#include <ranges>

namespace
{
constexpr int16_t THREATTYPE_COOKIES = 2;

constexpr ItemKind STARTUP_KINDS[] = {
    ItemKind::RunKey,         ItemKind::RunOnceKey, ItemKind::StartupFolder, ItemKind::LogonScript,
    ItemKind::ShellExtension, ItemKind::Driver,     ItemKind::Service,       ItemKind::ScheduledTask,
};

// Looks at the kind of every collected item, whatever its category, including those that
// AddCategoryItemSections leaves out of the list.
bool IsStartupItemPresent(const ThreatItemMap& items)
{
    return std::ranges::any_of(items | std::views::values | std::views::join, [](const ThreatItemRecord& item) {
        return std::ranges::find(STARTUP_KINDS, item.kind) != std::end(STARTUP_KINDS);
    });
}

Markup DescribeItem(ItemCategory category, const ThreatItemRecord& item)
{
    // A path that may not be read is replaced by a fixed text. Should that text be missing too,
    // the name stays empty and gets no path marks around it.
    Markup name = item.text == NO_ACCESS ? Markup::Load(IDS_ITEM_HIDDEN) : FormatPathWithBoldName(item.text);
    if (!name.IsEmpty())
        name = Markup::Load(IDS_PATH_BEGIN) + name + Markup::Load(IDS_PATH_END);

    const Markup labelled = Joined(GetItemKindLabel(category, item.kind), L": "_html, name);
    return Joined(labelled, L", "_html, DescribeItemDetail(item));
}

// The member that is shown first is bold. The language decides whether that is the innermost or the outermost.
Markup DescribeChain(std::span<const ThreatItemRecord> chain)
{
    std::vector<Markup> members;
    for (const ThreatItemRecord& member : chain)
        members.push_back(Markup::FromText(member.text));
    // A missing string keeps the order. With "1", the chain a.exe, b.zip is shown as b.zip, a.exe.
    if (SafeLoadStringById(IDS_CHAIN_IS_REVERSED).View().starts_with(L'1'))
        std::ranges::reverse(members);

    // Must follow the reversal, which changes the member in front. The chain has to have at least
    // one member.
    members.front() = Markup::Load(IDS_BOLD_BEGIN) + members.front() + Markup::Load(IDS_BOLD_END);
    return Markup::Join(members, Markup::Load(IDS_CHAIN_SEPARATOR));
}

// An attachment gets the same text whatever was done. An archive goes by action and state and
// falls back to an unknown outcome, while the remaining types go by state alone and may get no
// text at all.
Markup DescribeChainOutcome(ChainAction action, ThreatState state, ThreatType type)
{
    if (type == ThreatType::MailAttachment)
        return Markup::LoadFromFirstModule(IDS_CHAIN_IN_MAIL);
    if (type == ThreatType::Archive)
        return ActionBlock(Markup::Load(GetChainActionText(action, state).value_or(IDS_CHAIN_OUTCOME_UNKNOWN)));

    const auto text = GetChainStateText(state);
    return text ? ActionBlock(Markup::Load(*text)) : Markup();
}

// Names only the first drive. Without one the text is still made, with an empty drive, and without
// a known outcome the closing block is left out.
Markup DescribeBootRecord(std::span<const ThreatItemRecord> drives, ChainAction action, ThreatState state,
                          ThreatType type)
{
    const UINT record = type == ThreatType::MasterBootRecord ? IDS_ITEM_MASTER_BOOT_RECORD : IDS_ITEM_BOOT_RECORD;
    const CStringW drive = drives.empty() ? CStringW() : drives.front().text;
    const auto outcome = GetChainActionText(action, state);
    return Markup::Load(IDS_ITEM_ON_DRIVE).FormatMessage(Markup::Load(record), drive) +
           (outcome ? ActionBlock(Markup::Load(*outcome)) : Markup());
}
} // namespace

HRESULT CRichInfectionHelper::BuildAffectedItemSections(IThreatRecord& threat)
{
    using enum ThreatType;
    const ThreatType type = GetThreatType(threat);
    // Refused before any item is collected, so the sections stay as they were.
    RETURN_HR_IF(E_INVALIDARG, type == Unknown);

    ThreatItemMap items;
    RETURN_IF_FAILED(ItemsOf(threat).CollectThreatItems(GetEngineThreat(threat).Get(), type, items));
    const ChainAction action = ReadValue(threat, THREATKEY_CHAINACTION).value_or(ChainAction::Unknown);
    const ThreatState state = StateOf(threat);

    if (type == Standard)
    {
        AddCategoryItemSections(items, threat);
        NoteStandardThreat(items);
    }
    else if (type == Archive || type == MailAttachment || type == Mailbox || type == Container)
    {
        for (const auto& chain : items | std::views::values)
            BuildItemChainEntry(chain, DescribeChainOutcome(action, state, type));
    }
    else if (type == MasterBootRecord || type == BootRecord)
        m_sections.AddSectionItem(Section::Other, DescribeBootRecord(items[ItemCategory::None], action, state, type));

    if (type == MailAttachment || type == Mailbox)
        m_card.Set(CARDPROP_ORIGINNOTE, SafeLoadStringById(IDS_ORIGIN_MAIL));
    return S_OK;
}

void CRichInfectionHelper::AddCategoryItemSections(const ThreatItemMap& items, IThreatRecord& threat)
{
    const auto state = ReadThreatState(threat);
    const bool needsRestart = ReadValue(threat, THREATKEY_NEEDSRESTART).value_or(false);
    for (const auto& [category, records] : items)
    {
        for (const ThreatItemRecord& item : records)
        {
            // An item that the user may not read is left out where no text can stand for its path.
            if (item.text == NO_ACCESS && Markup::Load(IDS_ITEM_HIDDEN).IsEmpty())
                continue;
            // An item that is gone is still listed if its value count is None.
            if (item.state == ItemState::NotFound && item.values != ValueCount::None)
                continue;

            (category == ItemCategory::Cookie ? m_bListedCookie : m_bListedOtherItem) = true;
            // The flags only ever go from false to true, and they are set before the item is
            // described, so one that then fails to get a row still counts.
            m_bItemInUse = m_bItemInUse || item.state == ItemState::InUse;
            // An item that cannot be described for want of memory is left out, and the others are still listed.
            Guarded([&] {
                const Markup action = state ? Markup::Load(DescribeItemAction(item, *state, needsRestart)) : Markup();
                m_sections.AddSectionItem(SectionOf(category), DescribeItem(category, item) + ActionBlock(action));
            });
        }
    }
}

void CRichInfectionHelper::NoteStandardThreat(const ThreatItemMap& items)
{
    // Goes by the collected items and not the listed ones, so a process that was left out of the
    // list still sets the flag.
    if (items.contains(ItemCategory::Process))
        m_card.Set(CARDPROP_RUNTIMEFLAG, true);
    if (IsStartupItemPresent(items))
        m_card.Set(CARDPROP_ISSTARTUP, true);
    // Needs at least one listed cookie and nothing else. Two cookies and a file leave the type
    // alone, and so does a list from which every item was left out.
    if (m_bListedCookie && !m_bListedOtherItem)
    {
        m_card.Set(CARDPROP_ORIGINNOTE, SafeLoadStringById(IDS_ORIGIN_COOKIES));
        m_card.Set(CARDPROP_THREATTYPE, THREATTYPE_COOKIES);
    }
}

// A chain runs from the infected file out to the one that lies on the disk, and is never empty.
void CRichInfectionHelper::BuildItemChainEntry(std::span<const ThreatItemRecord> chain, const Markup& outcome)
{
    // For a.exe within b.zip the path becomes b.zip and the display name a.exe. With several
    // chains the last one decides both.
    m_card.Set(CARDPROP_FILEPATH, chain.back().text);
    m_card.Set(CARDPROP_DISPLAYNAME, chain.front().text);

    // If the innermost name may not be read, the fixed text stands for the whole chain and its
    // outcome. Several such chains give the same text and therefore a single row.
    const bool isHidden = chain.front().text == NO_ACCESS;
    m_sections.AddSectionItem(Section::Files,
                              isHidden ? Markup::Load(IDS_ITEM_HIDDEN) : DescribeChain(chain) + outcome);
}
