#include "SafeStringLoader.h"
#include "details/threat/NestedObjects.h"
#include "details/threat/RichInfectionHelper.h"
#include "details/threat/ThreatTexts.h"
#include "module/features/FeatureManager.h"
#include "strings/ThreatStrings.h"

namespace
{
// What the download card's owner has done, as CARDPROP_CALLBACKVALUE says it.
enum class DownloadOutcome : DWORD
{
    Blocked = 1,
    Resolved = 3,
    Deleted = 4,
};

// A setting of FEATURE_NotificationConfig. It counts as on when it cannot be read.
constexpr Property<bool> SETTING_OFFERSREPAIRHELP{23};

bool OffersRepairHelp()
{
    CFeatureWrapper feature;
    bool isOffered = true;
    if (SUCCEEDED(LoadFeatureById(FEATURE_NotificationConfig, feature)))
        feature.GetSetting(SETTING_OFFERSREPAIRHELP, isOffered);
    return isOffered;
}

CStringW WithAdvice(const CStringW& status, const CStringW& advice)
{
    return advice.IsEmpty() ? status : status + SafeLoadStringById(IDS_ADVICE_SEPARATOR) + advice;
}

CStringW AdviceForDrive(CStringW drive)
{
    CStringW scan;
    if (!SafeLoadString(scan, IDS_ADVICE_FULL_SCAN))
        SafeLoadString(scan, IDS_ADVICE_ANY_SCAN);

    if (drive.IsEmpty())
        return FormatMessageById(IDS_ADVICE_DRIVE, SafeLoadStringById(IDS_ADVICE_UNNAMED_DRIVE), scan);
    drive.MakeUpper();
    return FormatMessageById(GetDriveTypeW(drive) == DRIVE_CDROM ? IDS_ADVICE_DISC : IDS_ADVICE_DRIVE, drive, scan);
}
} // namespace

void CRichInfectionHelper::BuildStatusText(IThreatRecord& reported, bool fromDownloadAdvisor)
{
    // The engine may have dealt with a download since it reported it.
    const Ref<IThreatRecord> threat = fromDownloadAdvisor ? m_engine.Refreshed(reported) : &reported;
    const DownloadOutcome outcome{fromDownloadAdvisor ? m_card.GetOrDefault(CARDPROP_CALLBACKVALUE) : 0};
    const bool isActionTaken = outcome == DownloadOutcome::Blocked || outcome == DownloadOutcome::Deleted;

    const ThreatState state = StateOf(*threat);
    const bool isUndecided = state == ThreatState::Unresolved && !IsStatusOverrideCase(*threat);

    CStringW text;
    if (isUndecided && isActionTaken)
        text = WithAdvice(SafeLoadStringById(GetThreatId() ? IDS_STATUS_THREAT_DELETED : IDS_STATUS_DOWNLOAD_DELETED),
                          SafeLoadStringById(IDS_ADVICE_SCAN));
    else if (isUndecided && outcome == DownloadOutcome::Resolved)
        text = SafeLoadStringById(IDS_STATUS_REMOVED);
    else
        text = WithAdvice(SafeLoadStringById(ChooseStatusText(*threat, state)),
                          isActionTaken ? CStringW() : BuildRemediationText(*threat, state));
    m_card.Set(CARDPROP_STATUSTEXT, text);
}

UINT CRichInfectionHelper::ChooseStatusText(IThreatRecord& threat, ThreatState state)
{
    if (state == ThreatState::Unresolved && IsStatusOverrideCase(threat))
        return IDS_STATUS_AWAITS_USER;
    if ((state == ThreatState::Removed || state == ThreatState::Repaired) && IsJudgedByReputationAlone(threat))
        return IDS_STATUS_BLOCKED;
    return StatusTextOf(state);
}

CStringW CRichInfectionHelper::BuildRemediationText(IThreatRecord& threat, ThreatState state)
{
    if (ReadValue(threat, THREATKEY_NEEDSRESTART).value_or(false))
        return SafeLoadStringById(IDS_ADVICE_RESTART);

    if (state == ThreatState::NeedsRepairTool)
    {
        if (!OffersRepairHelp())
            return SafeLoadStringById(IDS_ADVICE_SUPPORT);
        m_card.Set(CARDPROP_ISSCSINSTRUCTIONS, true);
        return SafeLoadStringById(IDS_ADVICE_REPAIR_TOOL);
    }

    if (!IsStillPresent(state) || IsStatusOverrideCase(threat) || state == ThreatState::Ignored ||
        GetThreatType(threat) == ThreatType::Mailbox)
        return SafeLoadStringById(IDS_ADVICE_SCAN);

    if (const auto drive = ReadValue(threat, THREATKEY_DRIVE))
        return AdviceForDrive(*drive);
    return SafeLoadStringById(m_bItemInUse ? IDS_ADVICE_CLOSE_PROGRAMS : IDS_ADVICE_TRY_AGAIN);
}

// Whether the threat was left alone so that the user can decide.
bool CRichInfectionHelper::IsStatusOverrideCase(IThreatRecord& threat)
{
    if (ReadValue(threat, THREATKEY_AWAITSUSER) == 1u)
        return true;
    if (ReadThreatState(threat) != ThreatState::Unresolved || GetThreatType(threat) != ThreatType::MailAttachment)
        return false;
    return m_card.GetOrDefault(CARDPROP_FORCEOVERRIDE) ||
           (m_card.Get(CARDPROP_ALLOWOVERRIDE).value_or(true) && GetPresetPageStyle());
}
