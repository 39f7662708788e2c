#include "SafeStringLoader.h"
#include "details/FileNames.h"
#include "details/threat/NestedObjects.h"
#include "details/threat/RichInfectionHelper.h"
#include "strings/ThreatStrings.h"

// The card is headed by the file that carries the threat, with the threat's name beside it. Without such a file
// that the user may know of, the threat's name is the heading.
void CRichInfectionHelper::BuildThreatAndFileName(IThreatRecord& threat, bool withNames)
{
    CStringW threatName = IsOnlySuspected(threat) ? CStringW() : GetThreatStringText(threat, THREATKEY_NAME);
    const CStringW heading = threatName;
    if (withNames && GetThreatType(threat) == ThreatType::Container &&
        !SafeLoadString(threatName, IDS_CONTAINER_THREATS))
        return;

    const CStringW carrier = withNames ? FindCarrierName(threat) : CStringW();
    if (carrier.IsEmpty() || carrier == NO_ACCESS)
    {
        if (!heading.IsEmpty())
            SetFileNameProperty(heading);
        return;
    }

    const CStringW quoted = carrier.Find(L' ') >= 0 ? FormatStringById(IDS_NAME_WITH_SPACES, carrier) : CStringW();
    SetFileNameProperty(quoted.IsEmpty() ? carrier : quoted);
    if (!threatName.IsEmpty())
        m_card.Set(CARDPROP_THREATNAME, threatName);
}

CStringW CRichInfectionHelper::FindCarrierName(IThreatRecord& threat)
{
    switch (GetThreatType(threat))
    {
    case ThreatType::Container:
        return GetFileDisplayName(m_card, GetThreatStringText(threat, THREATKEY_NAME), true);
    case ThreatType::Archive:
    case ThreatType::MailAttachment:
        return m_card.GetOrDefault(CARDPROP_DISPLAYNAME);
    default:
        return GetThreatFileName(threat);
    }
}

// Empty for a threat without a file, and NO_ACCESS for a file that the user may not read.
CStringW CRichInfectionHelper::GetThreatFileName(IThreatRecord& threat)
{
    const CStringW path = GetThreatFilePath(threat);
    return path == NO_ACCESS ? path : GetFileDisplayName(m_card, path, true);
}

// The same with the folder. CARDPROP_FILEPATH gets the real path either way, for the reputation query.
CStringW CRichInfectionHelper::GetThreatFilePath(IThreatRecord& threat)
{
    Ref<IThreatRecord> community;
    GetNestedRecord(&threat, THREATKEY_COMMUNITY, community);
    const auto path = community ? ReadValue(*community, COMMUNITYKEY_PATH) : std::nullopt;
    if (!path)
        return {};

    m_card.Set(CARDPROP_FILEPATH, *path);
    return ItemsOf(threat).IsThreatAccessible(GetEngineThreat(threat).Get()) ? *path : CStringW(NO_ACCESS);
}

void CRichInfectionHelper::SetFileNameProperty(const CStringW& name)
{
    m_card.Set(CARDPROP_FILENAME, WithoutQuotes(name));
}
