#include "CallerResources.h"
#include "PopupFixture.h"
#include "alerts/popup/PopupMarkup.h"
#include "host/desktop/Screenshot.h"

namespace
{
CStringW Repeated(const wchar_t* text, int times)
{
    CStringW all;
    while (times-- > 0)
        all += text;
    return all;
}

int WidthOf(const CPageWindow& page)
{
    return page.Evaluate("document.body.offsetWidth");
}
} // namespace

TEST_F(Popup, ShowsMarkupAsMarkupAndTextAsText)
{
    m_alert->SetCaption(L"Firewall <1>");
    m_alert->SetTitle(L"<i>Caf\u00E9</i> &amp; bar");
    m_alert->SetBriefDescription(L"<b>100%s</b>");
    m_alert->SetPromptText(L"Pick <one>");
    m_alert->SetDetailedDescription(L"<u>Details</u>");
    m_alert->AddTableLink(L"<b>Key</b>", L"<i>Value</i>");
    m_alert->SetDetailsAfterTable(false);
    m_alert->SetWidth(600);
    m_alert->SetProperty(ALERTOPT_LINKOPTION.id, 2);
    const CPageWindow page = Show();

    EXPECT_EQ(page.Title(), "Firewall <1>");
    EXPECT_EQ(page.Text("#alert_caption"), "Firewall <1>");
    EXPECT_EQ(page.Text("[ui_type=alert] #alert_threat_area[threat='13']"), "Threat found");
    EXPECT_EQ(page.Text("#alert_title"), "Caf\xC3\xA9 & bar");
    EXPECT_EQ(page.Text("#alert_brief_description_para b"), "100%s");
    EXPECT_EQ(page.Text("#alert_prompt_text"), "Pick <one>");
    EXPECT_EQ(page.Text("#alert_detailed_description:first-child + table td + td > i"), "Value");
    EXPECT_EQ(page.Attribute("#alert_button_area", "linkOption"), "2");
    EXPECT_EQ(WidthOf(page), 600);
    EXPECT_NE(SendMessageW(page.Handle(), WM_GETICON, ICON_BIG, 0), 0);
    for (const char* absent : {"#alert_link_help", "#alert_checkbox", "#alert_countdown"})
        EXPECT_FALSE(page.IsShown(absent)) << absent;
}

// The title, the texts and the table are the caller's markup, which comes into the page after its own controls are
// filled: an id in it cannot take a control's place.
TEST_F(Popup, AnIdInTheCallersMarkupTakesThePlaceOfNoControl)
{
    m_alert->SetBriefDescription(LR"(<span id="alert_prompt_text"></span><span id="alert_checkbox_label"></span>)");
    m_alert->SetPromptText(L"Pick one");
    m_alert->SetCheckBox(L"Remember the choice", false);
    const CPageWindow page = Show();

    EXPECT_EQ(page.Text(".question #alert_prompt_text"), "Pick one");
    EXPECT_EQ(page.Text(".question #alert_checkbox_label"), "Remember the choice");
    EXPECT_EQ(page.Text("#alert_brief_description"), "");
}

TEST_F(Popup, WithoutABannerItIsAMessageBox)
{
    m_alert->SetThreatAreaHtml(L"");
    m_alert->SetBriefDescription(L"Saved.");
    m_alert->SetPromptText(L"Pick one");
    m_alert->SetHelpLinkText(L"Help");
    m_alert->SetDefaultAction(2);
    const CPageWindow page = Show();

    EXPECT_EQ(page.Count("body[ui_type=messagebox][noalerttitle='1'][productType='2']"), 1);
    EXPECT_EQ(WidthOf(page), static_cast<int>(ALERT_DEFAULT_WIDTH));
    for (const char* absent :
         {"#alert_threat_area", "#alert_prompt_text", "#alert_action_dropdown", "#alert_link_help"})
        EXPECT_FALSE(page.IsShown(absent)) << absent;
    page.Click("#btn_ok");
    EXPECT_EQ(Finish(), 0);
}

TEST_F(Popup, NoTwoTypesLookAlikeAndSeverityNeverRestsOnColourAlone)
{
    const CPageWindow page = Show();
    const auto styleOf = [&](int type, const std::string& property) {
        return page
            .Evaluate("alert_threat_area.setAttribute('threat', " + std::to_string(type) +
                      "), getComputedStyle(document.querySelector('.banner .glyph'))." + property)
            .dump();
    };

    std::set<std::string> looks;
    for (const int family : {0, 10, 20})
    {
        std::set<std::string> shapes;
        for (int type = family; type < family + 4; ++type)
        {
            shapes.insert(styleOf(type, "maskImage"));
            looks.insert(styleOf(type, "maskImage") + styleOf(type, "backgroundColor"));
        }
        EXPECT_EQ(shapes.size(), 4u) << family;
    }
    EXPECT_EQ(looks.size(), 12u);
}

TEST_F(Popup, TakesTextsAndImagesFromTheCallersModule)
{
    const HMODULE caller = ThisModule();
    ASSERT_GT(reinterpret_cast<uint64_t>(caller), MAXDWORD);
    EXPECT_TRUE(m_alert->SetBackgroundImage(caller, IDH_GREEN));
    EXPECT_TRUE(m_alert->SetForegroundImage(caller, IDH_MAGENTA));
    EXPECT_TRUE(m_alert->SetThreatAreaHtml(caller, IDS_CALLER_KEY));
    EXPECT_TRUE(m_alert->AddTableFileLink(caller, IDS_CALLER_KEY, IDS_CALLER_VALUE));
    EXPECT_EQ(m_alert->AddAction(caller, IDS_CALLER_VALUE), 3);
    EXPECT_FALSE(m_alert->SetThreatAreaHtml(caller, IDS_CALLER_MISSING));
    EXPECT_FALSE(m_alert->AddTableLink(caller, IDS_CALLER_KEY, IDS_CALLER_MISSING));
    EXPECT_EQ(m_alert->AddAction(caller, IDS_CALLER_MISSING), ALERT_NO_ACTION);
    const CPageWindow page = Show();

    EXPECT_EQ(page.Text("#alert_threat_area"), "Key");
    EXPECT_EQ(page.Text("tr:only-child td.filepath"), "Value");
    EXPECT_TRUE(WaitUntil([&] { return page.ColorAt(".banner") == RGB(0, 255, 0); }));

    const RECT window = page.Rect();
    const POINT foreground = {window.right - 48, window.top + 72};
    EXPECT_TRUE(WaitUntil([&] {
        return CScreenshot({foreground.x, foreground.y, foreground.x + 1, foreground.y + 1}).FirstPixel() ==
               RGB(255, 0, 255);
    }));
}

TEST_F(Popup, NoAmountOfContentPushesTheButtonsOffTheScreen)
{
    const CStringW endless = Repeated(L"A rather long sentence. ", 210);
    const CStringW rightToLeft = Repeated(L"\u05D0\u05D9\u05D5\u05DD \u05E0\u05DE\u05E6\u05D0 ", 600);
    m_alert->SetCaption(endless);
    m_alert->SetThreatAreaHtml(rightToLeft);
    m_alert->SetTitle(rightToLeft.Left(40));
    m_alert->SetBriefDescription(L"C:\\" + Repeated(L"VeryLongFolder\\", 20));
    m_alert->SetDetailedDescription(endless);
    m_alert->SetPromptText(endless);
    m_alert->SetHelpLinkText(endless);
    m_alert->SetCheckBox(rightToLeft, false);
    m_alert->SetButtons(AlertButtons::CancelTryContinue, AlertButton::Continue);
    m_alert->SetProperty(ALERTOPT_COUNTDOWN.id, 600);
    m_alert->AddAction(endless);
    m_alert->SetDefaultAction(3);
    for (int row = 0; row < 200; ++row)
        m_alert->AddTableFileLink(L"File", L"C:\\" + Repeated(L"VeryLongFolder\\", row == 0 ? 20 : 1));
    const CPageWindow page = Show();
    page.SaveScreenshot(L"popup-overfull");

    RECT workArea = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const RECT window = page.Rect();
    EXPECT_TRUE(window.top >= workArea.top && window.bottom <= workArea.bottom);
    EXPECT_EQ(WidthOf(page), static_cast<int>(ALERT_DEFAULT_WIDTH));
    EXPECT_EQ(page.Attribute("#alert_brief_description", "long_word"), "1");
    EXPECT_EQ(page.Evaluate("btn_continue.getBoundingClientRect().bottom < innerHeight"), true);
    EXPECT_EQ(page.Evaluate("(main => main.scrollWidth <= main.clientWidth)(document.querySelector('main'))"), true);
    page.Click("#btn_continue");
    EXPECT_EQ(Finish(), 3);
}

TEST_F(Popup, TheSharedConfirmationAgreesOnlyToItsYesAndKeepsKeysFromThePageBeneath)
{
    const CPageWindow page = Show();
    const auto answerTo = [&](const std::function<void()>& act) {
        page.Evaluate("import('./confirm.js').then(({confirm}) => { window.asked = confirm({title: '<b>Sure?'}); })");
        EXPECT_EQ(page.Text("dialog h2"), "<b>Sure?");
        act();
        return page.Evaluate("asked");
    };
    EXPECT_EQ(answerTo([&] { page.Press(VK_RETURN); }), false);
    EXPECT_EQ(answerTo([&] { page.Press(VK_ESCAPE); }), false);
    EXPECT_EQ(answerTo([&] { page.Click("#confirm_yes"); }), true);

    page.Click("#btn_ok");
    EXPECT_EQ(Result(), AlertButton::Ok);
}

TEST(PopupMarkup, AWordIsLongFromFiftyCharacters)
{
    const std::wstring word(49, L'x');
    EXPECT_FALSE(HasLongWord(word + L"\n" + word));
    EXPECT_TRUE(HasLongWord(L"a " + word + L"x"));
}
