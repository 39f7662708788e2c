#include "details/threat/RichInfectionHelper.h"

#include "details/threat/NestedObjects.h"
#include "details/threat/ThreatTexts.h"
#include "module/ProductInfo.h"
#include "strings/BrandStrings.h"

bool CRichInfectionHelper::BuildDetailsByCardType() noexcept
{
    const bool isBuilt = Guarded([&] {
        if (const auto style = GetPresetPageStyle())
            m_card.Set(CARDPROP_PAGESTYLE, *style);

        const CardKind kind = m_card.Get(CARDPROP_CARDKIND).value_or(CardKind::Unknown);
        const bool isWritten = m_card.Set(CARDPROP_PAGEKIND, static_cast<PageKind>(kind));
        switch (kind)
        {
        case CardKind::FileDetails:
        case CardKind::DownloadAdvisor:
            return isWritten;
        case CardKind::Signature:
            return SUCCEEDED(BuildSignatureDetails(false));
        case CardKind::Behavioural:
            return SUCCEEDED(BuildBehaviouralDetails());
        case CardKind::Exploit:
            return SUCCEEDED(BuildExploitDetails());
        default:
            TraceError(L"A card of kind %d has no threat details", kind);
            return false;
        }
    });
    SetResponseText();
    return isBuilt;
}

bool CRichInfectionHelper::GetThreatState() noexcept
{
    return Guarded([&] {
        const Ref<IThreatRecord> threat = m_card.Get(CARDPROP_THREATRECORD);
        return threat && StateOf(*threat) != ThreatState::Excluded;
    });
}

bool CRichInfectionHelper::SetResponseText() noexcept
{
    return Guarded([&] {
        const auto id = GetThreatId();
        if (id)
            m_card.Set(CARDPROP_RESPONSE, Formatted(LoadBrandString(IDS_BRAND_THREAT_RESPONSE).value_or(L""), *id));
        return id.has_value();
    });
}

HRESULT CRichInfectionHelper::GetThreatRecord(Ref<IThreatRecord>& out) const
{
    RETURN_HR_IF(E_POINTER, !m_card);
    out = m_card.Get(CARDPROP_THREATRECORD);
    RETURN_HR_IF(E_INVALIDARG, !out);
    return S_OK;
}

std::optional<DWORD> CRichInfectionHelper::GetThreatId()
{
    if (const DWORD known = m_card.GetOrDefault(CARDPROP_THREATID))
        return known;

    const Ref<IThreatRecord> threat = m_card.Get(CARDPROP_THREATRECORD);
    const DWORD id = threat ? ReadValue(*threat, THREATKEY_ID).value_or(0) : 0;
    if (id == 0)
        return std::nullopt;
    m_card.Set(CARDPROP_THREATID, id);
    return id;
}

// The file of a threat that was dealt with may have gone, so its reputation is then looked up by digest.
std::optional<ThreatState> CRichInfectionHelper::ReadThreatState(IThreatRecord& threat)
{
    const auto state = ReadValue(threat, THREATKEY_STATE);
    if (state)
        m_card.Set(CARDPROP_USEDIGEST, !IsStillPresent(*state));
    return state;
}

bool CRichInfectionHelper::IsJudgedByReputationAlone(IThreatRecord& threat)
{
    return HasThreatFlag(threat, THREATFLAG_REPUTATION) && !GetThreatId();
}

// No definition has matched, so the threat has no name or level of its own.
bool CRichInfectionHelper::IsOnlySuspected(IThreatRecord& threat)
{
    return HasThreatFlag(threat, THREATFLAG_HEURISTIC) || IsJudgedByReputationAlone(threat);
}

// A threat's choices fit into 15 bits. The sign bit of the 16 means that the producer has named none.
std::optional<CardButtons> CRichInfectionHelper::GetPresetPageStyle() const
{
    const auto style = static_cast<int16_t>(m_card.GetOrDefault(CARDPROP_PRESETPAGESTYLE));
    return style > 0 ? std::optional(static_cast<CardButtons>(style)) : std::nullopt;
}

// The list of the threat's items; null for the types that have none.
Ref<IThreatObjectList> CRichInfectionHelper::GetEngineThreat(IThreatRecord& threat)
{
    auto items = m_card.Get(CARDPROP_ENGINETHREAT).As<IThreatObjectList>();
    if (!items && GetThreatType(threat) == ThreatType::Standard)
        TraceIfFailed(ItemsOf(threat).OpenEngineThreat(items));
    return items;
}
