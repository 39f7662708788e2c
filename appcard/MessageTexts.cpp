#include "appcard/MessageTexts.h"

#include "SafeStringLoader.h"
#include "details/page/LevelTexts.h"
#include "module/TextUtilities.h"
#include "strings/CardPageStrings.h"
#include "strings/MessageCenterStrings.h"
#include "tocsin/CardProperties.h"

namespace
{
constexpr DWORD NO_CALLBACK_VALUE = MAXDWORD;

const wchar_t* ShownIf(bool isShown)
{
    return isShown ? L"show" : L"hide";
}

// The message center expects the ampersands of a path by their number.
Markup PathMarkup(const CStringW& path)
{
    CStringW html = Markup::FromText(path).Html();
    html.Replace(L"&amp;", L"&#38;");
    return Markup::FromTrusted(html);
}

// Fills the templates from one alert. Runs of arguments that several of them take are tuples.
class CMessageText
{
public:
    explicit CMessageText(const CProperties& alert) : m_alert(alert) { SafeLoadString(m_sUnknown, IDS_UNKNOWN_FACT); }

    Markup Signature() const
    {
        return Fill(IDS_MESSAGE_SIGNATURE, std::tuple(Risk(), MailFlag()), Actions(),
                    std::tuple(Text(CARDPROP_FILENAME), m_alert.GetOrDefault(CARDPROP_STATUSTEXT),
                               LoadLevelText(Risk()), ShownIf(!CameByMail())),
                    OriginAndCount());
    }

    Markup Behavioural() const
    {
        const CStringW signature = m_alert.GetOrDefault(CARDPROP_SIGNATURE);
        return Fill(IDS_MESSAGE_BEHAVIOURAL,
                    std::tuple(Risk(), RatingOf(CARDPROP_PREVALENCERATING), RatingOf(CARDPROP_TRUSTRATING),
                               m_alert.GetOrDefault(CARDPROP_DETECTIONTYPE)),
                    Actions(), std::tuple(signature.IsEmpty() ? Text(CARDPROP_FILENAME) : signature), OriginAndCount());
    }

    Markup Exploit() const
    {
        return Fill(IDS_MESSAGE_EXPLOIT, std::tuple(Risk(), RatingOf(CARDPROP_PREVALENCERATING), MailFlag()), Actions(),
                    std::tuple(Text(CARDPROP_FILENAME), LoadLevelText(Risk()), ShownIf(!CameByMail())),
                    OriginAndCount());
    }

    Markup Download() const
    {
        CStringW location = m_sUnknown;
        if (const auto encoded = m_alert.Get(CARDPROP_ENCODEDLOCATION); encoded && !DecodeUrlText(*encoded, location))
            location = *encoded;
        return Markup::Load(IDS_MESSAGE_DOWNLOAD)
            .Format(m_alert.GetOrDefault(CARDPROP_REPUTATIONLEVEL),
                    m_alert.Get(CARDPROP_CALLBACKVALUE).value_or(NO_CALLBACK_VALUE),
                    RatingOf(CARDPROP_IMAGECONTEXTRATING), PathMarkup(Text(CARDPROP_FILEPATH)), location);
    }

    Markup Reputation() const
    {
        return Fill(IDS_MESSAGE_REPUTATION,
                    std::tuple(RatingOf(CARDPROP_TRUSTRATING), RatingOf(CARDPROP_USERTRUSTRATING),
                               RatingOf(CARDPROP_AGERATING), RatingOf(CARDPROP_PREVALENCERATING), MailFlag(),
                               ShownIf(!CameByMail())),
                    OriginAndCount());
    }

private:
    using Link = std::tuple<const wchar_t*, CStringW, CStringW>; // whether it shows, its tooltip and its label

    static Markup Fill(UINT templateId, const auto&... runs)
    {
        return std::apply([&](const auto&... arguments) { return Markup::Load(templateId).Format(arguments...); },
                          std::tuple_cat(runs...));
    }

    std::tuple<Rating, CStringW, const wchar_t*, CStringW, CStringW, const wchar_t*, CStringW, CStringW> Actions() const
    {
        return std::tuple_cat(std::tuple(RatingOf(CARDPROP_IMAGECONTEXTRATING), Text(CARDPROP_FIELD119)), RestoreLink(),
                              OptionsLink());
    }

    Link RestoreLink() const
    {
        const auto options = m_alert.Get(CARDPROP_PAGESTYLETEXT1);
        if (!options)
            return MakeLink(false, std::nullopt, std::nullopt);
        return MakeLink(!options->IsEmpty(), m_alert.Get(CARDPROP_PAGESTYLETEXT3),
                        m_alert.Get(CARDPROP_PAGESTYLETEXT4));
    }

    Link OptionsLink() const
    {
        return MakeLink(OffersAction(m_alert.GetOrDefault(CARDPROP_PRESETPAGESTYLE)),
                        m_alert.Get(CARDPROP_PAGESTYLETEXT1), m_alert.Get(CARDPROP_PAGESTYLETEXT2));
    }

    static Link MakeLink(bool isShown, const std::optional<CStringW>& label, const std::optional<CStringW>& tooltip)
    {
        const CStringW text = label ? *label : SafeLoadStringById(IDS_MESSAGE_OPTIONS);
        return {ShownIf(isShown), tooltip.value_or(text), text};
    }

    std::tuple<const wchar_t*, CStringW, DWORD> OriginAndCount() const
    {
        return {ShownIf(IsGiven(CARDPROP_LOCATION)), Text(CARDPROP_LOCATION),
                m_alert.GetOrDefault(CARDPROP_DETAILROWCOUNT)};
    }

    bool CameByMail() const
    {
        return IsGiven(CARDPROP_MAILTEXT) || IsGiven(CARDPROP_MAILSENDER) || IsGiven(CARDPROP_MAILADDRESSES);
    }

    int MailFlag() const { return CameByMail(); }
    bool IsGiven(TextProperty key) const { return !m_alert.GetOrDefault(key).IsEmpty(); }
    CStringW Text(TextProperty key) const { return m_alert.Get(key).value_or(m_sUnknown); }
    Rating RatingOf(Property<Rating> key) const { return m_alert.Get(key).value_or(NOT_RATED); }
    Rating Risk() const { return RatingOf(CARDPROP_THREATLEVEL); }

    const CProperties& m_alert;
    CStringW m_sUnknown = L" ";
};
} // namespace

Markup BuildMessageText(const CProperties& alert)
{
    const CMessageText message(alert);
    switch (alert.Get(CARDPROP_CARDKIND).value_or(CardKind::Unknown))
    {
    case CardKind::Signature:
        return message.Signature();
    case CardKind::Behavioural:
        return message.Behavioural();
    case CardKind::Exploit:
        return message.Exploit();
    default:
        return alert.Get(CARDPROP_STATUS) == CardStatus::DownloadMessage ? message.Download() : message.Reputation();
    }
}
