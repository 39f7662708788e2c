/*
 * Checks the markup that BuildMessageText() produces for the kinds of alert. Alert() gives the
 * bare minimum and FullAlert() adds a recognisable value for each fact, mostly made from the
 * property's own id. ExpectInOrder() then looks for pieces of markup one after another, so a fact
 * in the wrong place fails as surely as a missing one.
 */
#include "tests/support/TestSupport.h"
#include "appcard/MessageTexts.h"
#include "module/ResourceModules.h"
#include "tocsin/CardProperties.h"

namespace
{
CProperties Alert(CardKind kind, CardStatus status = CardStatus::History)
{
    LoadResourceModules();
    const CProperties alert = CProperties::Create();
    alert.Set(CARDPROP_CARDKIND, kind);
    alert.Set(CARDPROP_STATUS, status);
    return alert;
}

// Each fact differs from all others, so that an argument in the wrong place shows.
CProperties FullAlert(CardKind kind, CardStatus status = CardStatus::History, const CStringW& suffix = L"")
{
    const CProperties alert = Alert(kind, status);
    // A text is "t", the property's id and the suffix, so CARDPROP_FIELD119 becomes "t119".
    for (const TextProperty key :
         {CARDPROP_FILEPATH, CARDPROP_ENCODEDLOCATION, CARDPROP_FIELD119, CARDPROP_FILENAME, CARDPROP_SIGNATURE,
          CARDPROP_STATUSTEXT, CARDPROP_LOCATION, CARDPROP_MAILSENDER, CARDPROP_PAGESTYLETEXT1, CARDPROP_PAGESTYLETEXT2,
          CARDPROP_PAGESTYLETEXT3, CARDPROP_PAGESTYLETEXT4})
        alert.Set(key, Formatted(L"t%u%s", key.id, suffix));
    // The ids stand in as ratings here; they only have to come out as the same numbers, as in
    // trust='191'.
    for (const Property<Rating> key : {CARDPROP_AGERATING, CARDPROP_PREVALENCERATING, CARDPROP_TRUSTRATING,
                                       CARDPROP_USERTRUSTRATING, CARDPROP_IMAGECONTEXTRATING})
        alert.Set(key, static_cast<Rating>(key.id));
    for (const Property<DWORD> key : {CARDPROP_REPUTATIONLEVEL, CARDPROP_CALLBACKVALUE, CARDPROP_DETAILROWCOUNT})
        alert.Set(key, key.id);
    // These values select a wording or a block, so they have to be real ones and cannot be made
    // from ids.
    alert.Set(CARDPROP_THREATLEVEL, RISK_HIGH);
    alert.Set(CARDPROP_DETECTIONTYPE, DetectionType::BehaviouralFile);
    alert.Set(CARDPROP_PRESETPAGESTYLE, CardButtons::Restore);
    return alert;
}

// Returns nothing because ASSERT_NE needs that. A piece that is not found ends this helper only,
// and the calling test goes on.
void ExpectInOrder(const CProperties& alert, std::initializer_list<std::string_view> pieces)
{
    const std::string message = ToUtf8(BuildMessageText(alert).Html());
    // Starts behind the style sheet, whose class names could otherwise match. Without a style
    // sheet the position is npos and the first piece fails.
    size_t position = message.find("</style>");
    for (const std::string_view piece : pieces)
    {
        // The search goes on from the start of the last match and not from its end, so
        // neighbouring pieces may overlap.
        position = message.find(piece, position);
        ASSERT_NE(position, std::string::npos) << piece << "\nin " << message;
    }
}

constexpr const char* ACTIONS = "action: t119</p><p class='links'><a name='restore' class='show' title='t249'>t248</a>"
                                "<a name='options' class='show' title='t247'>t240</a></p>";
constexpr const char* BY_MAIL = "class='origin hide'><span class='show'>t186<";
constexpr const char* COUNT = "class='count'>187<";
} // namespace

TEST(MessageTexts, EachTemplateShowsItsFactsInTheirPlaces)
{
    ExpectInOrder(FullAlert(CardKind::Signature, CardStatus::DownloadMessage),
                  {"kind='signature' risk='2' mail='1' context='242'", ACTIONS, "'file'>t173<", "Threat</dt><dd>t184<",
                   "Risk</dt><dd>High<", BY_MAIL, COUNT});
    ExpectInOrder(FullAlert(CardKind::Behavioural),
                  {"kind='behavioural' risk='2' prevalence='190' trust='191' detection='4' context='242'", ACTIONS,
                   "'file'>t177<", "class='show'>t186<", COUNT});
    ExpectInOrder(FullAlert(CardKind::Exploit), {"kind='exploit' risk='2' prevalence='190' mail='1' context='242'",
                                                 ACTIONS, "'file'>t173<", "Risk</dt><dd>High<", BY_MAIL, COUNT});
    // The suffix tells the two texts apart: the file path keeps "%20" as it stands, while the
    // origin is decoded and ends in a space. Both have their ampersand escaped.
    ExpectInOrder(FullAlert(CardKind::DownloadAdvisor, CardStatus::DownloadMessage, L"&%20"),
                  {"kind='download' level='122' callback='125' context='242'", "File</dt><dd>t110&#38;%20<",
                   "Origin</dt><dd>t111&amp; <"});
    // The same kind without the DownloadMessage status gives the reputation message instead.
    ExpectInOrder(
        FullAlert(CardKind::DownloadAdvisor),
        {"kind='reputation' trust='191' usertrust='192' age='189' prevalence='190' mail='1'", BY_MAIL, COUNT});
}

TEST(MessageTexts, AbsentFactsHaveDefaultsAndTheirBlocksAreHidden)
{
    const CProperties alert = Alert(CardKind::Signature);
    // Close takes the place of Restore, so the restore link has to be hidden.
    alert.Set(CARDPROP_PRESETPAGESTYLE, CardButtons::Close);
    alert.Set(CARDPROP_PAGESTYLETEXT3, L"unread without the options' label");
    ExpectInOrder(alert, {"risk='-1' mail='0' context='-1'", "action: Not available<",
                          "'restore' class='hide' title='Options'>Options<", "'options' class='hide'",
                          "'file'>Not available<", "class='origin show'><span class='hide'>", "class='count'>0<"});

    alert.Set(CARDPROP_CARDKIND, CardKind::Behavioural);
    // An empty text counts as absent, and the file name is shown in its place.
    alert.Set(CARDPROP_SIGNATURE, L"");
    alert.Set(CARDPROP_FILENAME, L"a.exe");
    ExpectInOrder(alert, {"'file'>a.exe<"});

    // The two defaults differ: a missing level is 0, a missing callback value -1.
    ExpectInOrder(Alert(CardKind::DownloadAdvisor, CardStatus::DownloadMessage), {"level='0' callback='-1'"});
}

TEST(MessageTexts, HostileTextsAreEscapedOnce)
{
    for (const CardKind kind : {CardKind::Signature, CardKind::Behavioural, CardKind::Exploit,
                                CardKind::DownloadAdvisor, CardKind::FileDetails})
    {
        const CardStatus status = kind == CardKind::FileDetails ? CardStatus::History : CardStatus::DownloadMessage;
        // The suffix holds a tag both plainly and percent-encoded. The encoded one turns into a
        // tag only on decoding, so the escaping has to come after that.
        const CStringW message = BuildMessageText(FullAlert(kind, status, L"'\"><img>%3Cimg%3E")).Html();
        EXPECT_GE(message.Find(L"&apos;&quot;&gt;&lt;img&gt;"), 0);
        EXPECT_LT(message.Find(L"<img"), 0);
        // The suffix has no ampersand of its own, so "&amp;" could only come from escaping an
        // entity a second time. Find gives -1 when there is no match.
        EXPECT_LT(message.Find(L"&amp;"), 0);
    }
}
