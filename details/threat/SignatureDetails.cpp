#include "SafeStringLoader.h"
#include "details/FileNames.h"
#include "details/threat/AVThreatCategoryHelper.h"
#include "details/threat/CommunityData.h"
#include "details/threat/NestedObjects.h"
#include "details/threat/RichInfectionHelper.h"
#include "strings/ThreatStrings.h"

namespace
{
// The engine's times of a threat are 32 bits wide, and so is what a detection card's owner reads of them. The
// card's other writers of this key store 64; every reader of it here takes either.
constexpr Property<DWORD> CARDPROP_LASTUSEDTIME_DWORD{CARDPROP_LASTUSEDTIME.id};

constexpr std::pair<Property<CStringW>, TextProperty> DETAIL_STRINGS[] = {
    {THREATKEY_MAILSUBJECT, CARDPROP_THREATDETAIL1},
    {THREATKEY_MAILSENDER, CARDPROP_THREATDETAIL2},
    {THREATKEY_MAILRECIPIENTS, CARDPROP_THREATDETAIL3},
};

// The header's texts come from the user's language alone (the first resource module): one that it lacks is left out
// rather than shown in another language.
CStringW CategoryLine(const CStringW& label, const CStringW& name)
{
    return label.IsEmpty() ? name : Formatted(LoadFirstModuleString(IDS_CATEGORY_LABEL), label) + name;
}

void StoreSourceRecord(const CProperties& card, IThreatRecord& threat, const CStringW& displayName)
{
    if (const auto time = card.Get(CARDPROP_SOURCEFILETIME))
    {
        card.Set(CARDPROP_INSTALLEDTIME, *time);
        card.Set(CARDPROP_LASTUSEDTIME, *time);
    }

    Ref<IThreatSource> source;
    if (FAILED(GetThreatSourceObject(&threat, source)))
        return;
    StoreSourceDigests(card, *source);
    if (StoreSourceLocation(card, *source))
        card.Set(CARDPROP_LINEAGENAME1, displayName);
}
} // namespace

HRESULT CRichInfectionHelper::BuildSignatureDetails(bool fromDownloadAdvisor) noexcept
{
    return Guarded([&] {
        Ref<IThreatRecord> threat;
        RETURN_IF_FAILED_EXPECTED(GetThreatRecord(threat));
        if (GetDetectionType() == DetectionType::SourceRecord)
            return BuildSourceRecordDetails(*threat);

        SetCategoryText(*threat);
        const HRESULT result = BuildCommonDetails(*threat, true);
        BuildStatusText(*threat, fromDownloadAdvisor);
        if (GetThreatType(*threat) == ThreatType::MailAttachment)
            SetThreatDetailStrings(*threat);
        return result;
    });
}

HRESULT CRichInfectionHelper::BuildExploitDetails() noexcept
{
    return Guarded([&] {
        Ref<IThreatRecord> threat;
        RETURN_IF_FAILED_EXPECTED(GetThreatRecord(threat));

        m_card.Set(CARDPROP_STATUSTEXT, SafeLoadStringById(IDS_STATUS_EXPLOIT));
        m_card.Set(CARDPROP_CATEGORYTEXT, SafeLoadStringById(IDS_CATEGORY_EXPLOIT));
        SetThreatDetailStrings(*threat);
        m_card.Set(CARDPROP_RUNTIMEFLAG, true);
        return BuildCommonDetails(*threat, true);
    });
}

HRESULT CRichInfectionHelper::BuildSourceRecordDetails(IThreatRecord& threat)
{
    const CStringW path = GetThreatStringText(threat, SOURCETHREATKEY_PATH);
    m_card.Set(CARDPROP_USEDIGEST, true);
    m_card.Set(CARDPROP_FILEPATH, path);
    m_sections.AddSectionItem(Section::Files, Markup::Load(IDS_ITEM_SOURCE_FILE).Format(FormatPathWithBoldName(path)));
    m_sections.BuildSectionList(m_card);

    const CStringW displayName = GetFileDisplayName(m_card, path, true);
    SetFileNameProperty(displayName);
    if (const CStringW name = GetThreatStringText(threat, SOURCETHREATKEY_NAME); !name.IsEmpty())
        m_card.Set(CARDPROP_THREATNAME, name);
    SetSourceThreatLevel(threat);

    AVThreatCategoryHelper categories(m_engine);
    const CStringW label = categories.GetThreatLabelById(threat);
    if (const CStringW name = categories.GetThreatNameById(threat); !name.IsEmpty())
        m_card.Set(CARDPROP_CATEGORYTEXT, CategoryLine(label, name));
    m_card.Set(CARDPROP_STATUSTEXT, FormattedMessage(LoadFirstModuleString(IDS_STATUS_SOURCE), label,
                                                     LoadFirstModuleString(IDS_ADVICE_SCAN)));

    StoreSourceRecord(m_card, threat, displayName);
    return S_OK;
}

// No step stops the next. The result says whether the record carried its file's reputation.
HRESULT CRichInfectionHelper::BuildCommonDetails(IThreatRecord& threat, bool withNames)
{
    const auto lastUsed = ReadValue(threat, THREATKEY_LASTUSEDTIME);
    if (const auto time = lastUsed ? lastUsed : ReadValue(threat, THREATKEY_FOUNDTIME))
        m_card.Set(CARDPROP_LASTUSEDTIME_DWORD, *time);

    BuildAffectedItemSections(threat);
    BuildThreatAndFileName(threat, withNames);
    SetDependencyFlag(threat);
    SetThreatLevel(threat);
    m_sections.BuildSectionList(m_card);
    StoreCommunityLineageObject(m_card, &threat);
    return StoreCommunityFacts(threat);
}

HRESULT CRichInfectionHelper::StoreCommunityFacts(IThreatRecord& threat)
{
    const HRESULT result = StoreCommunityFileObject(m_card, &threat);
    if (FAILED(result))
        StoreFactsFromThreat(m_card, &threat);
    StoreFileDigestsAndLocation(m_card, &threat);
    return result;
}

void CRichInfectionHelper::SetCategoryText(IThreatRecord& threat)
{
    AVThreatCategoryHelper categories(m_engine);
    if (const CStringW name = categories.GetThreatCategoryName(threat); !name.IsEmpty())
        m_card.Set(CARDPROP_CATEGORYTEXT, CategoryLine(categories.GetThreatCategoryLabel(threat), name));
    else if (HasThreatFlag(threat, THREATFLAG_REPUTATION))
        m_card.Set(CARDPROP_CATEGORYTEXT, LoadFirstModuleString(IDS_CATEGORY_REPUTATION));
}

void CRichInfectionHelper::SetThreatDetailStrings(IThreatRecord& threat)
{
    for (const auto& [key, property] : DETAIL_STRINGS)
    {
        if (const auto text = ReadValue(threat, key))
            m_card.Set(property, *text);
    }
}

void CRichInfectionHelper::SetDependencyFlag(IThreatRecord& threat)
{
    Ref<IThreatRecord> dependency;
    if (StateOf(threat) == ThreatState::Removed || FAILED(GetNestedRecord(&threat, THREATKEY_DEPENDENCY, dependency)))
        return;
    if (const auto count = ReadValue(*dependency, DEPENDENCYKEY_COUNT))
        m_card.Set(CARDPROP_ISDEPENDENCY, *count != 0);
}

void CRichInfectionHelper::SetThreatLevel(IThreatRecord& threat)
{
    if (const auto level = ReadValue(threat, THREATKEY_LEVEL))
        m_card.Set(CARDPROP_THREATLEVEL, static_cast<Rating>(*level));
    else if (IsOnlySuspected(threat))
        m_card.Set(CARDPROP_THREATLEVEL, RISK_SUSPECTED);
}

void CRichInfectionHelper::SetSourceThreatLevel(IThreatRecord& threat)
{
    if (const auto level = ReadValue(threat, SOURCETHREATKEY_LEVEL))
        m_card.Set(CARDPROP_THREATLEVEL, static_cast<Rating>(*level));
}
