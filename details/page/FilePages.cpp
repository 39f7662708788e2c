#include "Composers.h"
#include "SafeStringLoader.h"
#include "strings/CardPageStrings.h"

#include <cf/ErrorReport.h>

namespace
{
constexpr const char* ORIGIN_KNOWN = "v";

Markup AddressSpan(const CStringW& address)
{
    return address.IsEmpty() ? Markup() : Markup::Load(IDS_MAIL_ADDRESS).Format(address);
}

Markup AddressSpans(const CStringW& addresses)
{
    Markup spans;
    for (int position = 0; position >= 0;)
        spans += AddressSpan(addresses.Tokenize(L",", position));
    return spans;
}

// Answers whether the file came by e-mail.
bool AddMailFields(CPageFields& fields, const CProperties& data, const CCardPage& page)
{
    const auto isGiven = [&](TextProperty key) { return !data.GetOrDefault(key).IsEmpty(); };
    const auto text = [&](TextProperty key) { return data.Get(key).value_or(UnknownFact()); };

    if (isGiven(CARDPROP_MAILSENDER))
        page.SetText("senderAddr", text(CARDPROP_MAILSENDER));

    const bool hasMail = isGiven(CARDPROP_MAILTEXT) || isGiven(CARDPROP_MAILSENDER) || isGiven(CARDPROP_MAILADDRESSES);
    fields.Add({{Field::MailVisibility, ShownIf(hasMail)}, {Field::MailState, KeptIf(hasMail)}});
    fields.AddUnlessEmpty(Field::MailText, text(CARDPROP_MAILTEXT));
    fields.AddUnlessEmpty(Field::MailSender, AddressSpan(text(CARDPROP_MAILSENDER)));
    fields.AddUnlessEmpty(Field::MailAddresses, AddressSpans(text(CARDPROP_MAILADDRESSES)));
    return hasMail;
}

CPageFields FileOriginFields(const CardContent& card, const CCardPage& page)
{
    const FileRecord& file = card.file;
    CPageFields fields = FileFields(LAYOUT_FILEORIGIN, file);
    const bool hasMail = AddMailFields(fields, card.data, page);
    fields.Add({
        {Field::Finding, file.detail},
        {Field::Dates, FormatStringById(IDS_INSTALLED_AND_LAST_USED, file.installed, file.lastUsed)},
        {Field::OriginSummary, card.ratings.summary},
        {Field::NamesThreat, file.namesThreat},
        {Field::OriginMarker, hasMail || file.hasLocation ? ORIGIN_KNOWN : EmptinessMarker(true)},
        {Field::NeedsRestart, file.needsRestart},
    });
    return fields;
}

CPageFields FileDetailsFields(const FileRecord& file, const CCardPage& page)
{
    CPageFields fields = FileFields(LAYOUT_FILEDETAILS, file);
    fields.Add({
        {Field::FileName, file.name},
        {Field::Signature, file.signature},
        {Field::Version, file.version},
        {Field::Installed, file.installed},
        {Field::LastUsed, file.lastUsed},
        {Field::UserTrustId, page.Id(CardElement::UserTrust)},
        {Field::CheckNowId, page.Id(CardElement::CheckNow)},
        {Field::OriginMarker, EmptinessMarker(true)},
    });
    return fields;
}
} // namespace

CPageFields FileFields(const PageLayout& layout, const FileRecord& file)
{
    CPageFields fields(layout);
    fields.Add({
        {Field::Path, file.displayPath},
        {Field::Subject, file.subject},
        {Field::Occurrences, file.occurrences},
    });
    return fields;
}

void AddRatingFields(CPageFields& fields, const RatingsRecord& ratings)
{
    fields.Add({{Field::Prevalence, ratings.prevalenceText}, {Field::Age, ratings.ageText}});
}

HRESULT ComposeFileOriginAlert(const CardContent& card, const ContentRecord& content, const CCardPage& page)
{
    card.data.Set(CARDPROP_SECTIONITEMCOUNT, content.itemCount);

    const FileRecord& file = card.file;
    CPageFields fields =
        card.page.kind == PageKind::FileOrigin ? FileOriginFields(card, page) : FileDetailsFields(file, page);
    AddRatingFields(fields, card.ratings);
    fields.Add({
        {Field::LocateId, page.Id(CardElement::LocateFile)},
        {Field::AddressState, KeptIf(file.hasLocation)},
        {Field::Address, file.location},
        {Field::SiteReportId, page.Id(CardElement::SiteReport)},
        {Field::SiteReportState, KeptIf(file.hasLocation)},
        {Field::DisplayAddress, file.displayLocation},
        {Field::Lineage, Markup()},
        {Field::SectionMarker, EmptinessMarker(content.isEmpty)},
        {Field::SectionOptions, content.options},
        {Field::SectionLists, content.lists},
    });
    const HRESULT result = page.Compose(fields);

    page.Set("isLaunched", card.data.GetOrDefault(CARDPROP_ISLAUNCHED));
    if (content.itemCount != 0)
        ReportIfFailed(page.Set("openActions", true));
    return result;
}
