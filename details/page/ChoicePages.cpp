#include "Composers.h"
#include "LevelTexts.h"
#include "SafeStringLoader.h"
#include "module/ProductInfo.h"
#include "strings/CardPageStrings.h"

// The ids "t1" to "t8", "crva" and "crvc" tell the page that a choice is not on offer.

namespace
{
CStringW DownloadFinding(const RatingsRecord& ratings)
{
    // A bad verdict has a text of its own. The others are looked up by the verdict as a rating,
    // together with whether the source of the trust value is exactly TRUST_TRUSTED; an empty text
    // is replaced so that the row is not blank.
    const CStringW text = ratings.verdict == Verdict::Bad ? SafeLoadStringById(IDS_DOWNLOAD_BAD)
                                                          : LoadTrustDetailsText(static_cast<Rating>(ratings.verdict),
                                                                                 ratings.trust == TRUST_TRUSTED);
    return text.IsEmpty() ? UnknownFact() : text;
}

void AddDoubtfulChoices(CPageFields& fields, Verdict verdict, const CCardPage& page)
{
    const auto id = [&](CardElement element, const wchar_t* absent) {
        // A good file gets "t1" to "t3" here, which withdraws this row; bad and undecided files
        // get the real ids.
        return verdict == Verdict::Good ? CStringW(absent) : page.Id(element);
    };
    fields.Add({
        {Field::DoubtfulBlockId, id(CardElement::Block, L"t1")},
        {Field::DoubtfulDeleteId, id(CardElement::Delete, L"t2")},
        {Field::DoubtfulAllowId, id(CardElement::Allow, L"t3")},
    });
}

// An undecided file gets both rows, because a trust rating that arrives later may still speak for it.
void AddGoodChoices(CPageFields& fields, Verdict verdict, const CCardPage& page)
{
    const auto id = [&](CardElement element, CardElement undecided, const wchar_t* absent) {
        // Good: the main ids. Bad: "t4" to "t6". Undecided: the Alt ids, because the doubtful row
        // already uses the main ones and both rows are on the page, where an id should occur once.
        return verdict == Verdict::Bad ? CStringW(absent) : page.Id(verdict == Verdict::Good ? element : undecided);
    };
    fields.Add({
        {Field::GoodAllowId, id(CardElement::Allow, CardElement::AltAllow, L"t4")},
        {Field::GoodBlockId, id(CardElement::Block, CardElement::AltBlock, L"t5")},
        {Field::GoodDeleteId, id(CardElement::Delete, CardElement::AltDelete, L"t6")},
    });
}

bool IsGrayGood(const RatingsRecord& ratings)
{
    // Undecided by verdict, but with a trust above TRUST_POOR; a trust equal to it is not enough.
    return ratings.verdict != Verdict::Good && ratings.verdict != Verdict::Bad && ratings.trust > TRUST_POOR;
}

CPageFields FileAndSourceFields(const PageLayout& layout, const FileRecord& file)
{
    CPageFields fields = FileFields(layout, file);
    fields.Add({{Field::Location, file.location}, {Field::NeedsRestart, file.needsRestart}});
    return fields;
}
} // namespace

HRESULT ComposeReputationAlert(const CardContent& card, const CCardPage& page)
{
    page.Set("repLevel", card.ratings.verdict);
    page.OfferSettings(SettingsKind::Download);
    if (IsGrayGood(card.ratings))
    {
        // Recorded in the card's data as well as on the page, so code that reads the card later
        // sees it too. Neither is written when the condition is false.
        card.data.Set(CARDPROP_GRAYGOOD, true);
        page.Set("graygood", true);
    }

    CPageFields fields = FileAndSourceFields(LAYOUT_DOWNLOAD, card.file);
    AddRatingFields(fields, card.ratings);
    AddDoubtfulChoices(fields, card.ratings.verdict, page);
    AddGoodChoices(fields, card.ratings.verdict, page);
    // "t7" and "t8" are fixed: this alert offers neither removal from the history nor exclusion,
    // whatever the verdict.
    fields.Add({
        {Field::Finding, DownloadFinding(card.ratings)},
        {Field::DetailsId, page.Id(CardElement::Details)},
        {Field::RemoveFromHistoryId, "t7"},
        {Field::ExcludeId, "t8"},
        {Field::OptionId, page.Id(CardElement::Option)},
        {Field::OptionVisibility, card.data.GetOrDefault(CARDPROP_SHOWDONTASK) ? " " : ShownIf(false)},
        {Field::DownloadSettingsId, page.Id(CardElement::Settings)},
    });
    return page.Compose(fields);
}

HRESULT ComposeRemediationActions(const CardContent& card, const CCardPage& page)
{
    // A behavioural detection cannot be submitted, so both the state and the id below switch to
    // their placeholders together.
    const bool canSubmit = card.page.kind != PageKind::Behavioural;

    CPageFields fields = FileAndSourceFields(LAYOUT_REMEDIATION, card.file);
    AddRatingFields(fields, card.ratings);
    fields.Add({
        {Field::Finding, card.file.detail},
        {Field::ThreatSummary, card.ratings.summary},
        {Field::ReviewId, page.Id(CardElement::Review)},
        {Field::RepairToolId, page.Id(CardElement::RepairTool)},
        {Field::DeleteId, page.Id(CardElement::Delete)},
        {Field::RestoreId, page.Id(CardElement::Restore)},
        {Field::RestoreAndExcludeId, page.Id(CardElement::RestoreAndExclude)},
        {Field::RemoveFromHistoryId, page.Id(CardElement::RemoveFromHistory)},
        {Field::ExcludeId, page.Id(CardElement::Exclude)},
        {Field::BlockId, page.Id(CardElement::Block)},
        {Field::AllowId, page.Id(CardElement::Allow)},
        {Field::SubmitState, canSubmit ? "submitToCorvan" : "crva"},
        {Field::SubmitId, canSubmit ? page.Id(CardElement::Submit) : CStringW(L"crvc")},
    });
    // The kind of detection is shown only on request; otherwise the field is left out altogether,
    // not sent empty.
    if (card.data.GetOrDefault(CARDPROP_SHOWPAGEKIND) != 0)
        fields.Add({{Field::DetectionMethod, card.page.kind}});
    return page.Compose(fields);
}

HRESULT ComposeGenericAlert(const CardContent& card, const CCardPage& page)
{
    page.OfferSettings(SettingsKind::Behaviour);

    // Takes the file's fields without location and restart flag; the location goes into the
    // Address field instead.
    CPageFields fields = FileFields(LAYOUT_GENERIC, card.file);
    fields.Add({
        {Field::Address, card.file.location},
        {Field::ExclusionAdviceVisibility, ShownIf(card.page.ShowsOptions())},
        {Field::ExcludedName, card.file.name},
        {Field::ExcludeVisibility, ShownIf(card.page.ShowsOptions())},
        {Field::ExcludeId, page.FindId(CardElement::Exclude).value_or(L"")},
        {Field::DismissId, page.FindId(CardElement::Cancel).value_or(L"")},
        {Field::GenericSettingsId, page.FindId(CardElement::Settings).value_or(L"")},
        {Field::Brand, Markup::FromText(GetProductInfo().productName)},
    });
    // The layout of the buttons is set once the page has been composed, and the result of that
    // last step is the one returned. A refused Compose is traced by Call.
    page.Compose(fields);
    return page.Set("button_layout", card.page.buttons);
}

HRESULT ComposeSimpleAlert(const CardContent& card, const CCardPage& page)
{
    CPageFields fields = FileAndSourceFields(LAYOUT_QUARANTINE, card.file);
    fields.Add({
        {Field::QuarantineExplanation, SafeLoadStringById(IDS_QUARANTINE_EXPLANATION)},
        {Field::QuarantineId, page.Id(CardElement::Quarantine)},
        {Field::DismissId, page.FindId(CardElement::Cancel).value_or(L"")},
    });
    return page.Compose(fields);
}
