#pragma once

#include "CardPage.h"
#include "tocsin/CardProperties.h"

// Which page a card gets.
struct PageRecord
{
    PageKind kind = PageKind::None;
    PageKind subForm = PageKind::None;
    CardStatus status = CardStatus::None;
    CardButtons buttons = CardButtons::None;
    CloseMode closeMode = CloseMode::Free;
    bool isPlainDetails = false;

    // Also true of a card without a status.
    bool ShowsOptions() const { return (status & CardStatus::Options) == CardStatus::Options; }
};

// What the card says of its file. A text that it lacks is a placeholder.
struct FileRecord
{
    CStringW name;
    Markup subject; // the name, followed by a link with the threat's name if there is one
    CStringW signature;
    CStringW version;
    CStringW detail;
    CStringW location;
    CStringW displayLocation;
    CStringW displayPath;
    CStringW installed;
    CStringW lastUsed;
    int16_t occurrences = 0;
    bool namesThreat = false;
    bool hasLocation = false;
    bool needsRestart = false;
};

struct RatingsRecord
{
    CStringW summary;
    CStringW prevalenceText;
    CStringW ageText;
    Rating trust = NOT_RATED;
    Verdict verdict = Verdict::Unknown;
};

// Everything that one fill of the page works from.
struct CardContent
{
    CProperties data;
    PageRecord page;
    FileRecord file;
    RatingsRecord ratings;
};

// What stands for a fact that is not known.
CStringW UnknownFact();

// Each of these also sets the page variables that follow from what it reads.
PageRecord BuildPageRecord(const CProperties& data, const CCardPage& page);
FileRecord BuildFileRecord(const CProperties& data, const CCardPage& page, bool isPlainDetails);
RatingsRecord SetRatingVariables(const CProperties& data, const CCardPage& page);
