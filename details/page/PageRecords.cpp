#include "PageRecords.h"

#include "LevelTexts.h"
#include "SafeStringLoader.h"
#include "TimeTexts.h"
#include "details/FileNames.h"
#include "module/TextUtilities.h"
#include "strings/CardPageStrings.h"

#include <cf/ErrorReport.h>
#include <cf/Paths.h>

namespace
{
CStringW LoadOr(UINT id, CStringW fallback)
{
    SafeLoadString(fallback, id);
    return fallback;
}

bool IsSuspiciousActivity(const CProperties& data)
{
    const auto type = data.GetOrDefault(CARDPROP_PAGEMODE);
    return LOWORD(type) == LOWORD(DetectionType::SuspiciousActivity);
}

// Decides between the page of the card's own kind and one that only describes its subject.
void ChoosePageKind(PageRecord& record, bool isSuspiciousActivity, const CCardPage& page)
{
    const auto showOrigin = [&] {
        ReportIfFailed(page.Set("subform", record.kind));
        record.kind = PageKind::FileOrigin;
    };

    record.isPlainDetails = record.status == CardStatus::FileDetails || record.status == CardStatus::Browse;
    if (record.isPlainDetails)
        record.kind = PageKind::FileDetails;
    else if ((record.status == CardStatus::ThreatDetails || record.status == CardStatus::History) &&
             !isSuspiciousActivity)
        showOrigin();

    const bool isRemediation = record.kind == PageKind::Signature || record.kind == PageKind::Exploit ||
                               (record.kind == PageKind::Behavioural && !isSuspiciousActivity);
    if (isRemediation && !OffersAction(record.buttons))
        showOrigin();

    if (isSuspiciousActivity)
        record.kind = record.status == CardStatus::FileDetails ? PageKind::FileDetails : PageKind::Generic;
}

CStringW TakeThreatName(const CProperties& data)
{
    if (CStringW name = data.GetOrDefault(CARDPROP_LOCATIONTEXT); !name.IsEmpty())
        return name;

    CStringW name = data.GetOrDefault(CARDPROP_LOCATIONTEXTALT);
    if (!name.IsEmpty())
        data.Set(CARDPROP_LOCATIONTEXT, name);
    return name;
}

Markup FormatSubject(const CStringW& fileName, const CStringW& threatName, const CCardPage& page)
{
    if (threatName.IsEmpty())
        return Markup::FromText(fileName);

    const Markup format = Markup::Load(IDS_FILE_WITH_THREAT);
    const auto linkId = page.FindId(CardElement::ThreatName);
    return linkId && !format.IsEmpty() ? format.Format(fileName, *linkId, threatName) : Markup::FromText(threatName);
}

CStringW TimeText(uint64_t time, CStringW text)
{
    FormatTime64DateTime(static_cast<int64_t>(time), text);
    return text;
}

bool IsRemovableOrOpticalDrive(const CStringW& path)
{
    cf::CPathParts parts;
    if (!parts.Set(path))
        return false;
    const UINT type = GetDriveTypeW(parts.GetRoot());
    return type == DRIVE_REMOVABLE || type == DRIVE_CDROM;
}
} // namespace

CStringW UnknownFact()
{
    return LoadOr(IDS_UNKNOWN_FACT, L" ");
}

PageRecord BuildPageRecord(const CProperties& data, const CCardPage& page)
{
    PageRecord record{
        .kind = data.Get(CARDPROP_PAGEKIND).value_or(PageKind::None),
        .subForm = data.Get(CARDPROP_SUBFORM).value_or(PageKind::None),
        .status = data.Get(CARDPROP_STATUS).value_or(CardStatus::None),
        .closeMode = data.GetOrDefault(CARDPROP_CLOSEMODE),
    };

    const CardButtons layout = data.GetOrDefault(CARDPROP_BUTTONLAYOUT);
    if (record.kind != PageKind::FileDetails)
        record.buttons = layout;
    if (OffersRestore(layout))
        page.Set("restorelink", true);
    if (OffersRestore(record.buttons))
        page.Set("useRedX", true);

    ChoosePageKind(record, IsSuspiciousActivity(data), page);

    if (!data.GetOrDefault(CARDPROP_RESPONSE).IsEmpty())
        ReportIfFailed(page.Set("hasResponse", true));
    return record;
}

FileRecord BuildFileRecord(const CProperties& data, const CCardPage& page, bool isPlainDetails)
{
    const CStringW unknown = UnknownFact();
    const CStringW nowhere = LoadOr(IDS_UNKNOWN, L" ");
    const CStringW name = data.Get(CARDPROP_FILENAME).value_or(unknown);
    const CStringW threatName = isPlainDetails ? CStringW() : TakeThreatName(data);
    const auto location = data.Get(CARDPROP_LOCATION);
    const auto path = data.Get(CARDPROP_FILEPATH);

    FileRecord record{
        .name = name,
        .subject = FormatSubject(name, threatName, page),
        .signature = data.Get(CARDPROP_SIGNATURE).value_or(unknown),
        .version = data.Get(CARDPROP_VERSION).value_or(unknown),
        .detail = data.Get(CARDPROP_DETAILTEXT).value_or(unknown),
        .location = location.value_or(nowhere),
        .displayLocation = location ? cf::ConvertPathForDisplay(*location) : nowhere,
        .displayPath = path && *path != NO_ACCESS ? StripLongPathPrefix(*path) : unknown,
        .installed = TimeText(data.GetOrDefault(CARDPROP_INSTALLEDTIME), unknown),
        .lastUsed = TimeText(data.GetOrDefault(CARDPROP_LASTUSEDTIME), unknown),
        .occurrences = data.GetOrDefault(CARDPROP_FIELD77),
        .namesThreat = !threatName.IsEmpty(),
        .hasLocation = location.has_value(),
        .needsRestart = data.GetOrDefault(CARDPROP_FIELD85),
    };

    page.Set("external", path && IsRemovableOrOpticalDrive(record.displayPath));
    if (const auto age = data.Get(CARDPROP_AGETEXT))
    {
        page.Remove("days");
        page.SetText("daysset", *age);
    }
    return record;
}

RatingsRecord SetRatingVariables(const CProperties& data, const CCardPage& page)
{
    const Rating prevalence = data.Get(CARDPROP_PREVALENCERATING).value_or(NOT_RATED);
    const Rating age = data.Get(CARDPROP_AGERATING).value_or(NOT_RATED);

    page.Set("ageRating", age);
    page.Set("imagecontext", data.Get(CARDPROP_IMAGECONTEXTRATING).value_or(NOT_RATED));
    page.Set("healthyRating", data.Get(CARDPROP_HEALTHYRATING).value_or(NOT_RATED));

    return {
        .summary = data.Get(CARDPROP_SUMMARYTEXT).value_or(LoadOr(IDS_DEFAULT_THREAT_SUMMARY, UnknownFact())),
        .prevalenceText = LoadPrevalenceText(prevalence),
        .ageText = LoadAgeText(age),
        .trust = data.Get(CARDPROP_TRUSTRATING).value_or(NOT_RATED),
        .verdict = MapLevelToRating(data.GetOrDefault(CARDPROP_REPUTATIONLEVEL)),
    };
}
