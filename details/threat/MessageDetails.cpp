#include "SafeStringLoader.h"
#include "details/FileNames.h"
#include "details/threat/CommunityData.h"
#include "details/threat/NestedObjects.h"
#include "details/threat/RichInfectionHelper.h"
#include "details/threat/ThreatTexts.h"
#include "strings/ThreatStrings.h"

namespace
{
constexpr std::pair<TextProperty, UINT> RESTORE_TEXTS[] = {
    {CARDPROP_PAGESTYLETEXT1, IDS_ENTRY_OPTIONS},
    {CARDPROP_PAGESTYLETEXT2, IDS_ENTRY_OPTIONS_TIP},
    {CARDPROP_PAGESTYLETEXT3, IDS_ENTRY_RESTORE},
    {CARDPROP_PAGESTYLETEXT4, IDS_ENTRY_RESTORE_TIP},
};

// A sentence about the file, or its bare name when there is no sentence or the resources lack its text. The
// sentence of a file blocked for its reputation alone names no file, and is used as it stands.
CStringW FileLine(const CStringW& file, std::optional<UINT> sentence)
{
    if (file == NO_ACCESS)
        return SafeLoadStringById(IDS_ENTRY_HIDDEN_FILE);
    const CStringW format = sentence ? SafeLoadStringById(*sentence) : CStringW();
    if (format.IsEmpty() || file.IsEmpty())
        return file;
    return sentence == IDS_ENTRY_BLOCKED ? format : Formatted(format, file);
}
} // namespace

HRESULT CRichInfectionHelper::BuildRichInfectionDetails() noexcept
{
    return Guarded([&] {
        const DetectionType type = GetDetectionType();
        RETURN_HR_IF(E_INVALIDARG, type < DetectionType::Signature || type > DetectionType::Exploit);

        Ref<IThreatRecord> threat;
        if (type == DetectionType::SuspiciousActivity)
            BuildActivityEntry();
        else
        {
            RETURN_IF_FAILED_EXPECTED(GetThreatRecord(threat));
            RETURN_IF_FAILED(BuildThreatEntry(type, *threat));
        }

        m_card.Set(CARDPROP_DETAILROWCOUNT, CountDetailRows(type, threat.Get()));
        SetRestoreTexts();
        return S_OK;
    });
}

void CRichInfectionHelper::BuildActivityEntry()
{
    if (const CStringW name = m_card.GetOrDefault(CARDPROP_DISPLAYNAME); !name.IsEmpty())
        SetFileNameProperty(name);
    m_card.Set(CARDPROP_THREATLEVEL, RISK_HIGH);
}

HRESULT CRichInfectionHelper::BuildThreatEntry(DetectionType type, IThreatRecord& threat)
{
    switch (type)
    {
    case DetectionType::Signature:
        return BuildSignatureEntry(threat);
    case DetectionType::SourceRecord:
        BuildSourceRecordEntry(threat);
        break;
    case DetectionType::BehaviouralFile:
        m_card.Set(CARDPROP_THREATLEVEL, RISK_HIGH);
        BuildBehaviouralFileDetails(threat, true);
        StoreCommunityFacts(threat);
        break;
    case DetectionType::BehaviouralRisk:
        BuildEventListDetails(threat);
        [[fallthrough]];
    default:
        BuildFileEntry(threat, {}, std::nullopt);
    }
    return S_OK;
}

HRESULT CRichInfectionHelper::BuildSignatureEntry(IThreatRecord& threat)
{
    const ThreatType type = GetThreatType(threat);
    CStringW name = GetThreatStringText(threat, THREATKEY_NAME);
    CStringW file;
    if (type == ThreatType::Container)
    {
        // The record names the container; the entry names what it holds, in the user's language only.
        const CStringW container = std::exchange(name, LoadFirstModuleString(IDS_CONTAINER_THREATS));
        RETURN_HR_IF(E_FAIL, name.IsEmpty());
        file = GetFileDisplayName(m_card, container, true);
    }
    else if (type == ThreatType::Archive || type == ThreatType::MailAttachment)
    {
        ThreatItemMap chains;
        if (SUCCEEDED(ItemsOf(threat).CollectThreatItems(nullptr, type, chains)) && !chains.empty())
            file = chains.begin()->second.front().text;
    }

    if (!name.IsEmpty())
    {
        const CStringW suspected =
            HasThreatFlag(threat, THREATFLAG_HEURISTIC) ? SafeLoadStringById(IDS_ENTRY_SUSPECTED_NAME) : CStringW();
        m_card.Set(CARDPROP_STATUSTEXT, suspected.IsEmpty() ? name : Formatted(suspected, name));
    }

    const auto sentence = ChooseFileSentence(threat);
    BuildEventListDetails(threat);
    BuildFileEntry(threat, file, sentence);
    return S_OK;
}

std::optional<UINT> CRichInfectionHelper::ChooseFileSentence(IThreatRecord& threat)
{
    if (HasThreatFlag(threat, THREATFLAG_HEURISTIC))
        return IDS_ENTRY_SUSPECTED;

    const auto state = ReadThreatState(threat);
    if (!state)
        return std::nullopt;
    if (IsStillPresent(*state) || state == ThreatState::Excluded)
        return IDS_ENTRY_NOT_REMOVED;
    return IsJudgedByReputationAlone(threat) ? IDS_ENTRY_BLOCKED : IDS_ENTRY_REMOVED;
}

// Without a file of the caller's, the record's own is named.
void CRichInfectionHelper::BuildFileEntry(IThreatRecord& threat, const CStringW& file, std::optional<UINT> sentence)
{
    SetFileNameProperty(FileLine(file.IsEmpty() ? GetThreatFileName(threat) : file, sentence));
    SetThreatLevel(threat);
    StoreCommunityFacts(threat);
    SetThreatDetailStrings(threat);
}

void CRichInfectionHelper::BuildSourceRecordEntry(IThreatRecord& threat)
{
    const bool isReadable = ItemsOf(threat).IsThreatAccessible(nullptr, SOURCETHREATKEY_ACCESS);
    const CStringW path = GetThreatStringText(threat, SOURCETHREATKEY_PATH);
    SetFileNameProperty(isReadable ? FormatStringById(IDS_ENTRY_REMOVED, GetFileDisplayName(m_card, path, true))
                                   : SafeLoadStringById(IDS_ENTRY_HIDDEN_FILE));
    m_card.Set(CARDPROP_STATUSTEXT, GetThreatStringText(threat, SOURCETHREATKEY_NAME));
    SetSourceThreatLevel(threat);

    if (Ref<IThreatSource> source; SUCCEEDED(GetThreatSourceObject(&threat, source)))
        StoreSourceLocation(m_card, *source);
}

DWORD CRichInfectionHelper::CountDetailRows(DetectionType type, IThreatRecord* threat)
{
    using enum DetectionType;
    if (const auto known = m_card.Get(CARDPROP_SECTIONROWCOUNT))
        return *known;

    const bool hasItems = type == Signature || type == BehaviouralRisk || type == Exploit;
    return hasItems && SUCCEEDED(BuildAffectedItemSections(*threat)) ? m_sections.CountRows() : 0;
}

void CRichInfectionHelper::SetRestoreTexts()
{
    if (!OffersRestore(GetPresetPageStyle().value_or(CardButtons::None)))
        return;
    for (const auto& [property, id] : RESTORE_TEXTS)
        m_card.Set(property, LoadFirstModuleString(id));
}
