#pragma once

#include "tocsin/CardProperties.h"

// What a card decides from its data alone.

// A file has at most one card in each slot.
enum class CardSlot : int32_t
{
    None = -1,
    FileDetails = 0,
    Download = 1,
    Threat = 2,
    Activity = 3,
    Firewall = 4,
};

// `own` is the slot of the card's class, which a view of details or history overrides.
CardSlot ChooseCardSlot(const CProperties& card, CardSlot own);

// Nothing for a firewall card whose producer named no topic.
std::optional<CStringW> ChooseHelpTopic(const CProperties& card);

enum class RelatedCardPlace
{
    OverThisCard,
    MainWindow,
};

// Turns a copy of a card's data into those of the card behind its Options or Details element.
RelatedCardPlace PrepareRelatedCard(const CProperties& copy, CardElement element);

// The choice on a related card that also answers the card from which it was opened.
std::optional<CardElement> AdoptedAction(const CProperties& related, CardElement element);

// The reputation service's code for being switched off or out of reach.
inline constexpr HRESULT HR_SERVICE_OFFLINE = Win32Result(ERROR_NETWORK_NOT_AVAILABLE);

// String ids.
struct CardErrorTexts
{
    UINT text;
    UINT caption;
    UINT heading;
};

CardErrorTexts ChooseErrorTexts(HRESULT failure, bool servicesEnabled, bool trafficHeld);

constexpr bool IsMissingFile(HRESULT failure)
{
    return failure == HR_FILE_NOT_FOUND || failure == Win32Result(ERROR_PATH_NOT_FOUND);
}
