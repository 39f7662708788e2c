#include "tests/support/EmptyHandedFactory.h"
#include "tests/support/PageWindow.h"
#include "tests/support/ShellRecorder.h"
#include "tests/support/UiThread.h"

#include "appcard/services/HelpLauncher.h"
#include "appcard/services/HelpTopics.h"
#include "appcard/services/MessageBoxes.h"
#include "module/ProductInfo.h"
#include "module/ResourceModules.h"
#include "tocsin/Alert.h"
#include "tocsin/ObjectIds.h"

using testing::HasSubstr;

namespace
{
// Takes only a box's message and buttons, and answers as if Yes had been pressed.
class CPlainAlert final : public CCountedObject<IAlert>
{
public:
    bool SetBriefDescription(const wchar_t* text) override
    {
        message = text;
        return !refusesMessage;
    }
    bool SetButtons(AlertButtons, AlertButton) override { return true; }
    int Display(HWND, INT_PTR) override
    {
        ++displays;
        return 0;
    }
    AlertButton GetResult() override { return AlertButton::Yes; }

    bool SetIcon(HMODULE, UINT) override { return false; }
    bool SetCaption(HMODULE, UINT) override { return false; }
    bool SetCaption(const wchar_t*) override { return false; }
    bool SetBriefDescription(HMODULE, UINT) override { return false; }
    bool SetTitle(HMODULE, UINT) override { return false; }
    bool SetTitle(const wchar_t*) override { return false; }
    bool SetBackgroundImage(HMODULE, UINT) override { return false; }
    bool SetAlertType(AlertType) override { return false; }
    bool SetForegroundImage(HMODULE, UINT) override { return false; }
    bool SetThreatAreaHtml(HMODULE, UINT) override { return false; }
    bool SetThreatAreaHtml(const wchar_t*) override { return false; }
    bool SetCallerFlag(bool) override { return false; }
    bool GetCallerFlag() override { return false; }
    bool SetDetailedDescription(HMODULE, UINT) override { return false; }
    bool SetDetailedDescription(const wchar_t*) override { return false; }
    bool AddTableLink(HMODULE, UINT, UINT) override { return false; }
    bool AddTableLink(HMODULE, UINT, UINT, IAlertCallback*, DWORD) override { return false; }
    bool AddTableLink(const wchar_t*, const wchar_t*) override { return false; }
    bool AddTableLink(const wchar_t*, const wchar_t*, IAlertCallback*, DWORD) override { return false; }
    bool AddTableFileLink(HMODULE, UINT, UINT) override { return false; }
    bool AddTableFileLink(HMODULE, UINT, UINT, IAlertCallback*, DWORD) override { return false; }
    bool AddTableFileLink(const wchar_t*, const wchar_t*) override { return false; }
    bool AddTableFileLink(const wchar_t*, const wchar_t*, IAlertCallback*, DWORD) override { return false; }
    bool SetDetailsAfterTable(bool) override { return false; }
    bool SetPromptText(HMODULE, UINT) override { return false; }
    bool SetPromptText(const wchar_t*) override { return false; }
    int AddAction(HMODULE, UINT) override { return ALERT_NO_ACTION; }
    int AddAction(HMODULE, UINT, DWORD) override { return ALERT_NO_ACTION; }
    int AddAction(const wchar_t*) override { return ALERT_NO_ACTION; }
    int AddAction(const wchar_t*, DWORD) override { return ALERT_NO_ACTION; }
    bool SetDefaultAction() override { return false; }
    bool SetDefaultAction(int) override { return false; }
    bool SetCheckBox(HMODULE, UINT, bool) override { return false; }
    bool SetCheckBox(const wchar_t*, bool) override { return false; }
    bool GetCheckBoxState() override { return false; }
    int Display() override { return ALERT_NO_ACTION; }
    bool SetHelpLinkText(const wchar_t*) override { return false; }
    bool SetHelpLinkText(HMODULE, UINT) override { return false; }
    bool SetResource(HMODULE, UINT) override { return false; }
    bool SetLinkCallback(IAlertCallback*) override { return false; }
    bool SetButtonCallback(IAlertCallback*) override { return false; }
    bool SetProperty(DWORD, DWORD) override { return false; }
    bool GetProperty(DWORD, DWORD*) override { return false; }
    bool SetCustomFolder(const wchar_t*) override { return false; }
    bool Reset(DWORD) override { return false; }
    bool SetButtons(AlertButtons) override { return false; }
    bool SetCloseCallback(IAlertCallback*) override { return false; }
    bool GetWidth(DWORD*) override { return false; }
    bool SetWidth(DWORD) override { return false; }
    bool SetProperty64(DWORD, uint64_t) override { return false; }
    bool GetProperty64(DWORD, uint64_t*) override { return false; }

    CStringW message;
    bool refusesMessage = false;
    int displays = 0;
};

TEST(Help, OpensThePageAtEveryTopicThatCardsAskFor)
{
    const CShellRecorder shell;
    for (const wchar_t* topic :
         {HELPTOPIC_FILEFACTS, HELPTOPIC_BROWSEDETAILS, HELPTOPIC_TRUSTEDDOWNLOAD, HELPTOPIC_DOWNLOAD,
          HELPTOPIC_UNTRUSTEDDOWNLOAD, HELPTOPIC_SIGNATUREDETECTION, HELPTOPIC_BEHAVIOURALRISK, HELPTOPIC_MAILWORM,
          HELPTOPIC_FILEQUARANTINE, HELPTOPIC_BEHAVIOURALDETAILS, HELPTOPIC_QUARANTINEDFILE, HELPTOPIC_PERFORMANCE})
    {
        CrvHelpLauncher().LaunchHelp(topic, nullptr);
        EXPECT_THAT(ReadTestFile(DataPath(L"help-topic.html")), HasSubstr("/help.html#" + ToUtf8(topic) + "\""));
    }
    EXPECT_TRUE(shell.WaitFor("help-topic.html]"));
}

TEST(Help, FallsBackToTheDocumentWhenServicesAreOff)
{
    const CShellRecorder shell;
    WriteSetting(L"JobManager", L"ServicesEnabled", 0);
    CrvHelpLauncher().LaunchHelp(HELPTOPIC_DOWNLOAD, nullptr);
    EXPECT_TRUE(shell.WaitFor("\\Help.pdf]"));
}

TEST(Help, OpensOnlyWebAddressesAndAsOneArgument)
{
    const CShellRecorder shell;
    for (const wchar_t* address :
         {L"C:\\windows\\notepad.exe", L"file:///C:/a.html", L"httpx://a", L" http://a", L"http://a\nb", L""})
        EXPECT_FALSE(OpenUrlWithLauncher(address)) << ToUtf8(address);

    EXPECT_TRUE(OpenUrlWithLauncher(L"HTTPS://localhost/a\" --run \"b"));
    ASSERT_TRUE(shell.WaitFor("\n"));
    EXPECT_EQ(shell.Opened(), "[HTTPS://localhost/a%22%20--run%20%22b]\n");
}

TEST(CardBoxes, SayWhatFailedAndEndWithOk)
{
    const std::tuple<std::function<void()>, std::string, const wchar_t*> cases[] = {
        {[] { CrvHelpLauncher().LaunchHelp(L"no-such-topic", nullptr); }, "The help page could not be shown",
         L"box-help"},
        {[] { EXPECT_EQ(ShowBrowserError(nullptr), S_OK); },
         ToUtf8(GetProductInfo().productName) + " could not open this page", L"box-browser-error"},
        {[] { EXPECT_EQ(ShowBrandedMessageBox(L"", L"Out of order"), IDOK); }, "Out of order", L"box-branded"},
    };

    LoadResourceModules();
    CUiThread ui;
    for (const auto& [show, text, picture] : cases)
    {
        ui.Post(show);
        const auto box = CPageWindow::WaitFor("#alert_brief_description");
        EXPECT_THAT(box.Text(), HasSubstr(text));
        box.SaveScreenshot(picture);
        box.Press(VK_RETURN);
        ASSERT_TRUE(ui.Wait());
    }
    EXPECT_EQ(ShowBrandedMessageBox(L"Caption", L""), -1);
}

TEST(CardBoxes, ABrandedBoxShowsItsMessageWhenTheAlertRefusesTheRest)
{
    const auto alert = MakeObject<CPlainAlert>();
    const auto standIn = HandBackInsteadOf(OBJID_Alert, *alert);
    EXPECT_EQ(ShowBrandedMessageBox(L"Caption", L"Out of order"), static_cast<int>(AlertButton::Yes));
    EXPECT_EQ(alert->message, L"Out of order");

    alert->refusesMessage = true;
    EXPECT_EQ(ShowBrandedMessageBox(L"Caption", L"Out of order"), -1);
    EXPECT_EQ(alert->displays, 1);
}

TEST(CardBoxes, ABrowserErrorThatNothingCanDrawIsReported)
{
    LoadResourceModules();
    {
        const auto noFactory = HaveNoObjectFactory();
        EXPECT_EQ(ShowBrowserError(nullptr), E_POINTER) << "without a factory";
    }
    {
        const auto noAlert = HandBackNothingFor(OBJID_Alert);
        EXPECT_EQ(ShowBrowserError(nullptr), E_POINTER) << "with a factory that hands back no alert";
    }

    const std::string reports = ErrorReports();
    const std::string_view missing = R"("code":"0x80004003")";
    EXPECT_EQ(std::ranges::distance(std::views::split(reports, missing)), 3) << reports;
}

TEST(CardBoxes, FollowTheStyleFlagsOfMessageBox)
{
    const struct
    {
        UINT style;
        AlertType type;
        AlertButtons buttons;
        AlertButton preferred;
    } cases[] = {
        {MB_ICONERROR, AlertType::Information, AlertButtons::Ok, AlertButton::Ok},
        {MB_YESNO | MB_DEFBUTTON2, AlertType::Information, AlertButtons::YesNo, AlertButton::No},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | 0x30000, AlertType::Critical, AlertButtons::CancelTryContinue,
         AlertButton::Continue},
        {MB_RETRYCANCEL | MB_DEFBUTTON3 | 0xB0000, AlertType::ProminentCritical, AlertButtons::RetryCancel,
         AlertButton::Retry},
        {0xF | 0xC0000, AlertType::Information, AlertButtons::Ok, AlertButton::Ok},
    };
    for (const auto& [style, type, buttons, preferred] : cases)
    {
        const AlertBox box = AlertBoxFromStyle(style);
        EXPECT_EQ(std::tie(box.type, box.buttons, box.defaultButton), std::tie(type, buttons, preferred))
            << std::hex << style;
    }
}
} // namespace
