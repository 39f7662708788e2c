// The alert's own callers: the library's message box, the host's commands and the example.

#include "PopupFixture.h"
#include "module/AlertBox.h"
#include "tests/support/ChildProcess.h"

using testing::HasSubstr;

TEST(AlertBox, AnswersWithTheDialogResultsOfWindows)
{
    struct Case
    {
        AlertButtons buttons;
        AlertButton pressed;
        int dialogId;
    };
    CUiThread ui;
    for (const Case& c : {Case{AlertButtons::Ok, AlertButton::Ok, IDOK},
                          Case{AlertButtons::CancelTryContinue, AlertButton::TryAgain, IDTRYAGAIN},
                          Case{AlertButtons::CancelTryContinue, AlertButton::Continue, IDCONTINUE},
                          Case{AlertButtons::RetryCancel, AlertButton::Retry, IDRETRY}})
    {
        int answer = 0;
        ui.Post([&] {
            answer = ShowAlertMessageBox({.caption = L"File details",
                                          .title = L"The file could not be trusted",
                                          .message = L"Check your connection and try again.",
                                          .buttons = c.buttons,
                                          .defaultButton = c.pressed});
        });
        const CPageWindow page = CPageWindow::WaitFor("#alert_threat_area[threat='1']");
        EXPECT_EQ(page.Title(), "File details");
        EXPECT_EQ(page.Text("#alert_threat_area"), "File details");
        EXPECT_EQ(page.Text("#alert_brief_description"), "Check your connection and try again.");
        page.Press(VK_RETURN);
        ASSERT_TRUE(ui.Wait());
        EXPECT_EQ(answer, c.dialogId);
    }
}

TEST(AlertBox, ABoxThatNobodyAnsweredHasNoResult)
{
    EXPECT_EQ(ShowAlertMessageBox({.type = AlertType{4}}), 0);

    int answer = -1;
    {
        CUiThread ui;
        ui.Post([&] { answer = ShowAlertMessageBox({.message = L"Unanswered"}); });
        CPageWindow::WaitFor("#PopupAlert");
    }
    EXPECT_EQ(answer, 0);
}

TEST(AlertCommand, PrintsTheAnswerOrWhatIsWrongWithTheRequest)
{
    const CChildProcess host(StagePath(L"tocsin.exe"), L"alert " + SourcePath(LR"(examples\alert.json)"));
    const CPageWindow page = CPageWindow::WaitFor("#PopupAlert");
    for (const char* target : {"#Threat", "#alert_action_dropdown", "#alert_action_dropdown_option_2", "#btn_cancel"})
        page.Click(target);
    EXPECT_EQ(host.Wait(), 0u);
    EXPECT_EQ(host.Output(), R"({"button":"cancel","action":2,"checked":true,"links":[1]})"
                             "\n");

    const HostRun refused = RunHost(L"alert " + WriteTestFile(TempPath(L"narrow.json"), R"({"width": 100})"));
    EXPECT_EQ(refused.exitCode, 1u);
    EXPECT_THAT(refused.errors, HasSubstr("width was refused"));
}

TEST(Tour, AnswersByItselfAndKeepsPicturesWhereNobodyWatches)
{
    SetEnvironmentVariableW(L"TOCSIN_SCREENSHOTS", TempPath(L"pictures"));
    const HostRun tour = RunHost(L"");
    EXPECT_EQ(tour.exitCode, 0u) << tour.errors;
    EXPECT_THAT(tour.output, AllOf(HasSubstr("answers by itself"), HasSubstr(R"({"button":"ok")")));
    EXPECT_THAT(ReadTestFile(TempPath(LR"(pictures\alert.png)")), testing::StartsWith("\x89PNG"));
    EXPECT_THAT(tour.output, HasSubstr(R"({"action":"close","code":13})"));
}

TEST(Example, TheSmallestHostGetsItsAnswer)
{
    const CChildProcess example(StagePath(L"AskTheUser.exe"));
    CPageWindow::WaitFor("#PopupAlert").Click("#btn_ok");
    EXPECT_EQ(example.Wait(), 0u);
    EXPECT_EQ(example.Output(), "Quarantine it\n");
}
