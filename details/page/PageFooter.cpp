#include "Composers.h"

#include <cf/ErrorReport.h>

namespace
{
struct RatingVariable
{
    const char* name;
    Property<Rating> key;
    Rating whenAbsent = NOT_RATED;
};

constexpr RatingVariable RATING_VARIABLES[] = {
    {"prevalenceRating", CARDPROP_PREVALENCERATING},
    {"userTrustRating", CARDPROP_USERTRUSTRATING},
    {"trustRating", CARDPROP_TRUSTRATING},
    {"riskRating", CARDPROP_RISKRATING},
    {"performanceRating", CARDPROP_PERFORMANCERATING, 0},
    {"CPURating", CARDPROP_CPURATING},
    {"MemoryRating", CARDPROP_MEMORYRATING},
    {"threattype", CARDPROP_THREATTYPE},
};

constexpr std::pair<const char*, Property<bool>> FLAG_VARIABLES[] = {
    {"isStartup", CARDPROP_ISSTARTUP},
    {"isDependency", CARDPROP_ISDEPENDENCY},
    {"isSCSInstructions", CARDPROP_ISSCSINSTRUCTIONS},
};

constexpr std::pair<Field, TextProperty> FOOTER_TEXTS[] = {
    {Field::FooterText1, CARDPROP_FOOTERTEXT1},   {Field::FooterText2, CARDPROP_FOOTERTEXT2},
    {Field::FooterText3, CARDPROP_FOOTERTEXT3},   {Field::FooterText4, CARDPROP_FOOTERTEXT4},
    {Field::CloseQuestion, CARDPROP_FOOTERTEXT5},
};

Rating SiteRating(const CardContent& card)
{
    if (!card.file.hasLocation)
        return NOT_RATED;
    const Rating rating = card.data.Get(CARDPROP_WEBVETRATING).value_or(NOT_RATED);
    return rating == NOT_RATED ? SITE_UNTESTED : rating;
}

void SetLayoutVariables(const CardContent& card, const CCardPage& page)
{
    ReportIfFailed(page.Set("appcard", card.page.kind));
    page.Set("sourcetype", card.page.subForm);
    ReportIfFailed(page.Set("button_layout", card.page.buttons));

    // The banner of a download depends on its verdict; every other page has the first.
    const int banner = 1 + (card.page.kind == PageKind::Download ? static_cast<int>(card.ratings.verdict) : 0);
    ReportIfFailed(page.Call("setStyle", json::array({"top", Formatted(L"%d", card.page.buttons), banner})));
    ReportIfFailed(page.Set("button_layout_update", banner));
}

bool ShowsFirstLink(const PageRecord& page)
{
    return (page.status == CardStatus::History && OffersAction(page.buttons)) ||
           (page.kind == PageKind::Generic && page.status == CardStatus::HistoryOptions);
}

bool ShowsSecondLink(const PageRecord& page)
{
    if (page.kind == PageKind::Generic)
        return false;
    const bool hasOwnPage = page.kind != PageKind::None && page.kind != PageKind::FileDetails;
    return page.status == CardStatus::HistoryOptions ||
           (page.status == CardStatus::None && hasOwnPage && OffersAction(page.buttons));
}
} // namespace

void SetAppCardVariables(const CardContent& card, const CCardPage& page)
{
    SetLayoutVariables(card, page);
    if (card.page.kind == PageKind::Signature)
        page.Refresh("signature");

    for (const auto& [name, key, whenAbsent] : RATING_VARIABLES)
        page.Set(name, card.data.Get(key).value_or(whenAbsent));
    for (const auto& [name, key] : FLAG_VARIABLES)
        page.Set(name, card.data.GetOrDefault(key));

    page.Set("webVetRating", SiteRating(card));
    page.Set("no_url", !card.file.hasLocation);
    page.Set("button_default", card.data.Get(CARDPROP_DEFAULTBUTTON).value_or(CardButtons::Unspecified));
}

HRESULT ComposeDetailsFooter(const CardContent& card, const CCardPage& page)
{
    const bool detailsFirst = card.page.kind == PageKind::Generic && card.page.ShowsOptions();
    if (detailsFirst)
        page.Set("footer_details", true);

    CPageFields fields = CPageFields::ForFooter();
    fields.Add({
        {Field::CopyId, page.Id(CardElement::Copy)},
        {Field::FirstLinkId, page.Id(detailsFirst ? CardElement::Details : CardElement::Options)},
        {Field::FirstLinkVisibility, ShownIf(ShowsFirstLink(card.page))},
        {Field::SecondLinkId, page.Id(detailsFirst ? CardElement::Options : CardElement::Details)},
        {Field::SecondLinkVisibility, ShownIf(ShowsSecondLink(card.page))},
        {Field::CancelId, page.Id(CardElement::Cancel)},
        {Field::HelpId, page.Id(CardElement::Help)},
        {Field::Subject, Markup::FromText(card.file.name)},
        {Field::CloseMode, card.page.closeMode},
    });
    for (const auto& [field, key] : FOOTER_TEXTS)
        fields.AddUnlessEmpty(field, card.data.GetOrDefault(key));
    return page.Compose(fields);
}
