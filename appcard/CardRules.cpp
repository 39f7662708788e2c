/*
 * Decides from a card's data which slot the card takes, which help topic explains it, how a
 * related card is set up, which answer of that card counts for the first one, and which error
 * texts appear. A missing status or page kind is read as None, so such a card still gets an
 * answer. PrepareRelatedCard also writes: it changes the properties that it is given.
 */
#include "appcard/CardRules.h"

#include "appcard/services/HelpTopics.h"
#include "details/page/LevelTexts.h"
#include "strings/CardStrings.h"

namespace
{
CardStatus StatusOf(const CProperties& card)
{
    return card.Get(CARDPROP_STATUS).value_or(CardStatus::None);
}

PageKind PageKindOf(const CProperties& card)
{
    return card.Get(CARDPROP_PAGEKIND).value_or(PageKind::None);
}

bool IsSuspiciousActivity(const CProperties& card)
{
    return card.Get(CARDPROP_DETECTIONTYPE) == DetectionType::SuspiciousActivity;
}

// A detection that asks nothing of the user is explained as the page that it is shown on.
PageKind HelpPageKind(const CProperties& card)
{
    const PageKind kind = PageKindOf(card);
    const CardStatus status = StatusOf(card);
    // A behavioural card for suspicious activity never keeps its kind: with ThreatDetails it gets
    // the topic of FileOrigin, otherwise that of Generic.
    if (kind == PageKind::Behavioural && IsSuspiciousActivity(card))
        return status == CardStatus::ThreatDetails ? PageKind::FileOrigin : PageKind::Generic;

    const bool isDetection = kind == PageKind::Signature || kind == PageKind::Behavioural || kind == PageKind::Exploit;
    const bool isPlain = status == CardStatus::ThreatDetails || status == CardStatus::History ||
                         !OffersAction(card.GetOrDefault(CARDPROP_BUTTONLAYOUT));
    // For example, a Signature card with status History becomes FileOrigin and gets the quarantine
    // topic, while one with status None and a button layout that offers an action stays Signature.
    return isDetection && isPlain ? PageKind::FileOrigin : kind;
}

const wchar_t* DownloadHelpTopic(Verdict verdict, CardStatus status)
{
    const bool isFileDetails = status == CardStatus::FileDetails;
    switch (verdict)
    {
    case Verdict::Good:
        return isFileDetails ? HELPTOPIC_FILEFACTS : HELPTOPIC_TRUSTEDDOWNLOAD;
    case Verdict::Unproven:
        return isFileDetails ? HELPTOPIC_FILEFACTS : HELPTOPIC_DOWNLOAD;
    case Verdict::Bad:
        return status == CardStatus::ThreatDetails ? HELPTOPIC_FILEFACTS : HELPTOPIC_UNTRUSTEDDOWNLOAD;
    default:
        return isFileDetails || status == CardStatus::Browse ? HELPTOPIC_FILEFACTS : HELPTOPIC_DOWNLOAD;
    }
}

// The const covers only the handle, not the data behind it: the status set here is seen by the
// caller.
RelatedCardPlace ShowOver(const CProperties& copy, CardStatus status)
{
    copy.Set(CARDPROP_STATUS, status);
    return RelatedCardPlace::OverThisCard;
}

RelatedCardPlace ShowFileInMainWindow(const CProperties& copy, CardStatus status)
{
    copy.Set(CARDPROP_CARDKIND, CardKind::FileDetails);
    copy.Set(CARDPROP_STATUS, status);
    return RelatedCardPlace::MainWindow;
}
} // namespace

CardSlot ChooseCardSlot(const CProperties& card, CardSlot own)
{
    const CardStatus status = StatusOf(card);
    // Comes first because a status of History would also pass the test for details below. The mask
    // ignores bits outside HistoryOptions, and within it exactly those of History must be set.
    if (IsSuspiciousActivity(card) && (status & CardStatus::HistoryOptions) == CardStatus::History)
        return CardSlot::Activity;

    const bool isDetails = status == CardStatus::FileDetails || status == CardStatus::ThreatDetails ||
                           status == CardStatus::History || status == CardStatus::HistoryDetails;
    return isDetails ? CardSlot::FileDetails : own;
}

std::optional<CStringW> ChooseHelpTopic(const CProperties& card)
{
    switch (HelpPageKind(card))
    {
    case PageKind::FileDetails:
        return StatusOf(card) == CardStatus::Browse ? HELPTOPIC_FILEFACTS : HELPTOPIC_BROWSEDETAILS;
    case PageKind::Download:
        return DownloadHelpTopic(MapLevelToRating(card.GetOrDefault(CARDPROP_REPUTATIONLEVEL)), StatusOf(card));
    case PageKind::Signature:
        return HELPTOPIC_SIGNATUREDETECTION;
    case PageKind::Behavioural:
        return HELPTOPIC_BEHAVIOURALRISK;
    case PageKind::Exploit:
        return HELPTOPIC_MAILWORM;
    case PageKind::FileOrigin:
        return HELPTOPIC_FILEQUARANTINE;
    case PageKind::Generic:
        return HELPTOPIC_BEHAVIOURALDETAILS;
    case PageKind::Quarantine:
        return HELPTOPIC_QUARANTINEDFILE;
    case PageKind::Firewall:
        return card.Get(CARDPROP_HELPTOPIC);
    default:
        return HELPTOPIC_FILEFACTS;
    }
}

RelatedCardPlace PrepareRelatedCard(const CProperties& copy, CardElement element)
{
    copy.Set(CARDPROP_RELATEDCARDOPEN, true);
    // The copy of a locked card would otherwise carry Locked along, and FinishDocumentReady would
    // restrict the closing of the related card too.
    copy.Set(CARDPROP_CLOSEMODE, CloseMode::Free);

    if (element == CardElement::Options)
    {
        if (IsSuspiciousActivity(copy))
            copy.Set(CARDPROP_PRESETPAGESTYLE, CardButtons::Exclude);
        return ShowOver(copy, CardStatus::Options);
    }

    if (IsSuspiciousActivity(copy))
    {
        // Reads the status taken over from the first card, so it must come before ShowOver or
        // ShowFileInMainWindow writes the new one. With the Options bits set, the details open
        // over the card; without them, in the main window.
        const bool showsOptions = (StatusOf(copy) & CardStatus::Options) == CardStatus::Options;
        return showsOptions ? ShowOver(copy, CardStatus::HistoryDetails)
                            : ShowFileInMainWindow(copy, CardStatus::FileDetails);
    }

    const PageKind page = PageKindOf(copy);
    if (page == PageKind::Firewall)
        return ShowFileInMainWindow(copy, CardStatus::Default);
    return ShowOver(copy, page == PageKind::Download ? CardStatus::FileDetails : CardStatus::ThreatDetails);
}

std::optional<CardElement> AdoptedAction(const CProperties& related, CardElement element)
{
    // Options that were never shown, such as those that the gate keeps back, end the card that asked with no choice.
    const auto answer = related.Get(CARDPROP_USERACTION);
    // Cancel yields nothing, a missing answer becomes None, and any other choice is passed on as
    // it is. For other elements only Restore counts.
    if (element == CardElement::Options)
        return answer != CardElement::Cancel ? std::optional(answer.value_or(CardElement::None)) : std::nullopt;
    return answer == CardElement::Restore ? answer : std::nullopt;
}

CardErrorTexts ChooseErrorTexts(HRESULT failure, bool servicesEnabled, bool trafficHeld)
{
    const auto generalBox = [](UINT text) {
        return CardErrorTexts{text, IDS_CARD_ERROR_CAPTION, IDS_CARD_ERROR_HEADING};
    };

    // HR_NOT_FOUND stands for a missing file only while the services are on. With them off it must
    // be rewritten before the tests below, and then leads to the text for services that are off,
    // or to that for held traffic if trafficHeld is set.
    if (failure == HR_NOT_FOUND && !servicesEnabled)
        failure = HR_SERVICE_OFFLINE;

    if (IsMissingFile(failure) || failure == HR_NOT_FOUND)
        return {IDS_CARD_FILE_MISSING, IDS_CARD_FILE_MISSING_CAPTION, IDS_CARD_FILE_MISSING_HEADING};
    if (failure == Win32Result(ERROR_LOCK_VIOLATION))
        return generalBox(IDS_CARD_FILE_LOCKED);
    if (failure == Win32Result(ERROR_BAD_EXE_FORMAT))
        return generalBox(IDS_CARD_NOT_A_PROGRAM);
    // Causes that lie in the file are tested before this one, so a locked file is reported as
    // locked even while traffic is held. HR_SERVICE_OFFLINE, in contrast, gives way to held
    // traffic.
    if (trafficHeld)
        return generalBox(IDS_CARD_TRAFFIC_HELD);
    return generalBox(failure == HR_SERVICE_OFFLINE ? IDS_CARD_SERVICES_OFF : IDS_CARD_SERVICE_FAILED);
}
