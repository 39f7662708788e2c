#include "PopupFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Popup, EachButtonOfEachLayoutEndsTheAlertWithItsCodeAndTheChosenAction)
{
    struct Button
    {
        std::string id;
        std::string label;
        AlertButton code;
    };
    const Button ok{"#btn_ok", "OK", AlertButton::Ok};
    const Button cancel{"#btn_cancel", "Cancel", AlertButton::Cancel};
    const Button yes{"#btn_yes", "Yes", AlertButton::Yes};
    const Button no{"#btn_no", "No", AlertButton::No};
    const std::pair<AlertButtons, std::vector<Button>> layouts[] = {
        {AlertButtons::Ok, {ok}},
        {AlertButtons::CancelTryContinue,
         {cancel,
          {"#btn_try", "Try again", AlertButton::TryAgain},
          {"#btn_continue", "Continue", AlertButton::Continue}}},
        {AlertButtons::OkCancel, {ok, cancel}},
        {AlertButtons::RetryCancel, {{"#btn_retry", "Retry", AlertButton::Retry}, cancel}},
        {AlertButtons::YesNo, {yes, no}},
        {AlertButtons::YesNoCancel, {yes, no, cancel}},
    };

    const auto closes = MakeObject<CCallbackLog>();
    m_alert->SetButtonCallback(m_log.Get());
    m_alert->SetCloseCallback(closes.Get());
    int run = 0;
    for (const auto& [layout, buttons] : layouts)
    {
        for (size_t place = 0; place < buttons.size(); ++place)
        {
            const Button& button = buttons[place];
            SCOPED_TRACE(button.id);
            const int action = ++run % 3;
            m_alert->SetButtons(layout);
            m_alert->SetDefaultAction(action);

            const CPageWindow page = Show();
            EXPECT_EQ(page.Count("#alert_button_area button"), static_cast<int>(buttons.size()));
            EXPECT_EQ(page.Text(button.id + ":nth-child(" + std::to_string(place + 1) + ")"), button.label);
            page.Click(button.id);
            ASSERT_EQ(Finish(), action);
            EXPECT_EQ(m_alert->GetResult(), button.code);
        }
    }
    EXPECT_THAT(m_log->Calls(), ElementsAre(Call{1, AlertReason::Ok}, Call{2, AlertReason::Ok}));
    EXPECT_THAT(closes->Calls(), IsEmpty());
}

TEST_F(Popup, TheDropDownAndTheCheckBoxFollowTheMouse)
{
    m_alert->SetCheckBox(L"Remember <this>", true);
    const CPageWindow page = Show();
    EXPECT_EQ(page.Attribute("#alert_action_dropdown", "label"), "Quarantine");
    EXPECT_EQ(page.Text("#alert_checkbox_label"), "Remember <this>");

    page.Click("#alert_action_dropdown");
    page.SaveScreenshot(L"popup-dropdown");
    page.Click("#alert_action_dropdown_option_1");
    EXPECT_TRUE(page.WaitUntilTrue("alert_action_dropdown.getAttribute('label') === '<b>Delete</b>'"));
    page.Click("#alert_checkbox_label");
    page.Click("#btn_cancel");

    EXPECT_EQ(Finish(), 1);
    EXPECT_FALSE(m_alert->GetCheckBoxState());
}

TEST_F(Popup, TheKeyboardAloneAnswers)
{
    m_alert->SetButtons(AlertButtons::YesNoCancel, AlertButton::No);
    m_alert->SetCheckBox(L"Remember", false);
    const CPageWindow page = Show();
    EXPECT_EQ(page.Count("#btn_no[role=default-button]:focus-visible"), 1);

    page.Press(VK_TAB, VK_SHIFT);
    page.Press(VK_TAB, VK_SHIFT);
    page.Press(VK_SPACE);
    page.Press(VK_TAB, VK_SHIFT);
    page.Press(VK_DOWN);

    // Escape takes back what was chosen in the open list, and leaves the window alone.
    page.Press(VK_SPACE);
    page.Press(VK_END);
    page.Press(VK_ESCAPE);
    page.Press(VK_RETURN);

    EXPECT_EQ(Finish(), 1);
    EXPECT_EQ(m_alert->GetResult(), AlertButton::No);
    EXPECT_TRUE(m_alert->GetCheckBoxState());
}

TEST_F(Popup, ACallbackThatSaysNoKeepsTheAlertOpen)
{
    m_log->agrees = false;
    m_alert->SetDefaultAction(2);
    m_alert->SetButtonCallback(m_log.Get());
    m_alert->SetCloseCallback(m_log.Get());
    m_alert->SetProperty(ALERTOPT_COUNTDOWN.id, 600);
    const CPageWindow page = Show();

    page.Click("#btn_ok");
    m_log->Calls(1);
    EXPECT_TRUE(page.IsShown("#alert_countdown"));
    page.Press(VK_ESCAPE);
    m_log->Calls(2);
    EXPECT_FALSE(page.IsShown("#alert_countdown"));

    m_log->agrees = true;
    page.Click("#alert_close");
    EXPECT_EQ(Result(), AlertButton::Cancel);
    EXPECT_THAT(m_log->Calls(),
                ElementsAre(Call{2, AlertReason::Ok}, Call{2, AlertReason::Cancel}, Call{2, AlertReason::Cancel}));
}

TEST_F(Popup, AQuestionOfYesOrNoCannotBeClosed)
{
    m_alert->SetButtons(AlertButtons::YesNo);
    m_alert->SetCloseCallback(m_log.Get());
    const CPageWindow page = Show();
    EXPECT_FALSE(page.IsShown("#alert_close"));

    page.Press(VK_ESCAPE);
    page.Press(VK_RETURN);
    SendMessageW(page.Handle(), WM_CLOSE, 0, 0);
    page.Click("#btn_yes");
    EXPECT_EQ(Result(), AlertButton::Yes);
    EXPECT_THAT(m_log->Calls(), IsEmpty());
}

TEST_F(Popup, ClosingALoneOkCountsAsOkButIsNotOfferedWhereThereIsSomethingToDecide)
{
    struct Case
    {
        AlertType type;
        bool hasAction;
        const wchar_t* checkBox;
        bool offersClose;
    };
    for (const Case& c :
         {Case{AlertType::Information, false, L"", true}, Case{AlertType::Warning, false, L"", false},
          Case{AlertType::Information, true, L"", false}, Case{AlertType::Success, false, L"Box", false},
          Case{AlertType::ThreatHigh, true, L"Box", true}})
    {
        m_alert->Reset(ALERTRESET_ACTIONS);
        if (c.hasAction)
            m_alert->AddAction(L"Act");
        m_alert->SetAlertType(c.type);
        m_alert->SetCheckBox(c.checkBox, false);
        m_alert->SetButtons(AlertButtons::Ok);

        const CPageWindow page = Show();
        EXPECT_EQ(page.IsShown("#alert_close"), c.offersClose) << static_cast<int>(c.type);
        PostMessageW(page.Handle(), WM_CLOSE, 0, 0);
        ASSERT_EQ(Result(), AlertButton::Ok);
    }
}

TEST_F(Popup, TheCountdownPressesOkOrElseCloses)
{
    m_alert->SetDefaultAction(1);
    m_alert->SetButtonCallback(m_log.Get());
    m_alert->SetCloseCallback(m_log.Get());
    m_alert->SetProperty(ALERTOPT_COUNTDOWN.id, 1);
    Start();
    ASSERT_EQ(Result(), AlertButton::Ok);

    // A button of the caller's markup that goes by OK's name is not the alert's.
    m_alert->SetButtons(AlertButtons::YesNoCancel, AlertButton::Yes);
    m_alert->SetBriefDescription(LR"(<button id="btn_ok">OK</button>)");
    Start();
    EXPECT_EQ(Result(), AlertButton::Cancel);
    EXPECT_THAT(m_log->Calls(), ElementsAre(Call{1, AlertReason::Ok}, Call{1, AlertReason::Cancel}));
}

TEST_F(Popup, LinksReachTheirCallbacks)
{
    constexpr const wchar_t* AWKWARD_KEY = LR"(R&amp;D" hidden x="')";
    const auto replaced = MakeObject<CCallbackLog>();
    const auto rows = MakeObject<CCallbackLog>();
    m_alert->AddTableLink(AWKWARD_KEY, L"plain");
    m_alert->AddTableFileLink(AWKWARD_KEY, L"awkward", rows.Get(), 7);
    m_alert->AddTableLink(L"Twice", L"first", replaced.Get(), 8);
    m_alert->AddTableLink(L"Twice", L"second", rows.Get(), 8);
    m_alert->SetBriefDescription(LR"(<a href="#" id="12">Read</a> or <a href="#" id="13" ActionToClose>leave</a>)");
    m_alert->SetLinkCallback(m_log.Get());
    const CPageWindow page = Show();
    EXPECT_EQ(page.Count("a.alert_table_link"), 3);
    EXPECT_EQ(page.Text("#alert_link_help"), "Learn more");

    for (const char* link : {"td.filepath a", "tr:nth-child(3) a", "[id='12']", "#alert_link_help", "[id='13']"})
        page.Click(link);

    EXPECT_EQ(Result(), AlertButton::Cancel);
    EXPECT_THAT(rows->Calls(), ElementsAre(Call{7, AlertReason::TableLink}, Call{8, AlertReason::TableLink}));
    EXPECT_THAT(replaced->Calls(), IsEmpty());
    EXPECT_THAT(m_log->Calls(),
                ElementsAre(Call{12, AlertReason::Link}, Call{0, AlertReason::Link}, Call{13, AlertReason::Link}));
}
