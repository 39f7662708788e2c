#include "Composers.h"
#include "strings/CardPageStrings.h"
#include "uiLocaleConverter.h"

namespace
{
constexpr std::pair<Field, CardElement> CONTROLS[] = {
    {Field::ProgramDetailsId, CardElement::Details},      {Field::AllowAlwaysId, CardElement::AllowAlways},
    {Field::PermitOnceId, CardElement::PermitOnce},       {Field::PermitInstanceId, CardElement::PermitInstance},
    {Field::BlockAlwaysId, CardElement::BlockAlways},     {Field::BlockOnceId, CardElement::BlockOnce},
    {Field::BlockInstanceId, CardElement::BlockInstance}, {Field::ManualConfigureId, CardElement::ManualConfigure},
    {Field::AutoConfigureId, CardElement::AutoConfigure}, {Field::PermitTrafficId, CardElement::PermitTraffic},
    {Field::TerminateId, CardElement::Terminate},
};

CStringW EventTimeText(const std::optional<SYSTEMTIME>& utc)
{
    if (!utc)
        return L" ";
    return FormatLocalDate(*utc).value_or(L"") + L" " + FormatLocalTime(*utc).value_or(L"");
}
} // namespace

HRESULT ComposeFirewallAlert(const CardContent& card, const CCardPage& page)
{
    page.Set("repLevel", card.ratings.verdict);
    page.OfferSettings(SettingsKind::Firewall);

    const CProperties& data = card.data;
    const Markup cell = Markup::Load(IDS_FIREWALL_CELL);
    const CStringW detail = data.GetOrDefault(CARDPROP_FWDETAIL);
    const auto time = data.Get(CARDPROP_EVENTTIME);

    CPageFields fields(LAYOUT_FIREWALL);
    AddRatingFields(fields, card.ratings);
    fields.Add({
        {Field::Title, data.GetOrDefault(CARDPROP_FWTITLE)},
        {Field::Path, card.file.displayPath},
        {Field::Subject, Markup::FromText(card.file.name)},
        {Field::Program, cell.Format(card.file.displayPath)},
        {Field::EventDetailVisibility, ShownIf(!detail.IsEmpty())},
        {Field::EventDetail, detail.IsEmpty() ? Markup() : cell.Format(detail)},
        {Field::DontAskVisibility, ShownIf(data.GetOrDefault(CARDPROP_FWSHOWEXTRA))},
        {Field::DontAskChecked, data.Get(CARDPROP_FWMODE) == FirewallOption::Checked},
        {Field::Rule, Markup::FromTrusted(data.GetOrDefault(CARDPROP_FWRULETEXT))},
        {Field::EventTimeVisibility, ShownIf(time.has_value())},
        {Field::EventTime, EventTimeText(time)},
        {Field::Occurrences, card.file.occurrences},
    });
    for (const auto& [field, element] : CONTROLS)
        fields.Add({{field, page.Id(element)}});
    return page.Compose(fields);
}
