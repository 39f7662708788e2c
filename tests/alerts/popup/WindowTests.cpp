#include "ObjectCreators.h"
#include "PopupFixture.h"
#include "module/WindowRegistration.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EmptyHandedFactory.h"
#include "tests/support/HandlelessHost.h"
#include "tests/support/StoreWithFault.h"
#include "tocsin/AlertInterfaces.h"
#include "tocsin/AlertProperties.h"
#include "tocsin/WindowMessages.h"

#include <cf/Settings.h>
#include <crv/HtmlDocument.h>

using testing::ElementsAre;
using testing::Pair;

namespace
{
constexpr const wchar_t* SCAN_KEY = LR"(VOLATILE_DATA\AlertCustom\Scan)";

Ref<cf::ISettingsKey> OpenKey(const wchar_t* path)
{
    Ref<cf::ISettingsManager> settings;
    Ref<cf::ISettingsKey> key;
    EXPECT_OK(cf::CreateObject(cf::OBJID_SettingsManager, settings));
    settings->OpenKey(path, &key);
    return key;
}

CStringW ScanAlertArguments()
{
    return L"alert " + WriteTestFile(TempPath(L"scan.json"), R"({"title": "Theirs", "folder": "Scan"})");
}

class CTestWindow
{
public:
    explicit CTestWindow(const wchar_t* className)
    {
        const WNDCLASSW windowClass = {.lpfnWndProc = OnMessage, .lpszClassName = className};
        RegisterClassW(&windowClass);
        m_hWnd = CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    ~CTestWindow() { DestroyWindow(m_hWnd); }

    HWND Handle() const { return m_hWnd; }

    static inline std::vector<std::pair<HWND, LPARAM>> reports;

private:
    static LRESULT CALLBACK OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == RWM_RUNPAGECOMMANDS)
            reports.emplace_back(reinterpret_cast<HWND>(wParam), lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_hWnd;
};

struct COwner final : CCountedObject<IAlertOwnerCallback>
{
    HRESULT OnAlertShowing(IPopupAlert* alert) override
    {
        popup = alert;
        return showing;
    }

    HRESULT OnAlertWindowCreated(HWND created) override
    {
        window = created;
        told = true;
        return windowCreated;
    }

    HRESULT showing = S_OK;
    HRESULT windowCreated = E_NOTIMPL;
    std::atomic<IPopupAlert*> popup = nullptr;
    std::atomic<HWND> window = nullptr;
    std::atomic<bool> told = false;
};

bool IsTopmost(HWND window)
{
    return GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST;
}
} // namespace

TEST_F(Popup, OnlyAPriorityBelowTheFloorIsRefused)
{
    WriteSetting(LR"(Features\NotificationConfig\Values)", L"17", 5);
    m_alert->SetButtons(AlertButtons::YesNo);
    Show().Click("#btn_yes");
    ASSERT_EQ(Result(), AlertButton::Yes);

    m_alert->SetProperty(ALERTOPT_PRIORITY.id, 5);
    Show().Click("#btn_yes");
    ASSERT_EQ(Result(), AlertButton::Yes);

    m_alert->SetProperty(ALERTOPT_PRIORITY.id, 4);
    Start();
    EXPECT_EQ(Finish(), ALERT_NO_ACTION);
    EXPECT_EQ(m_alert->GetResult(), AlertButton::Cancel);
}

TEST_F(Popup, AFolderHasOneWindowAcrossProcesses)
{
    const CChildProcess other(StagePath(L"tocsin.exe"), ScanAlertArguments());
    const CPageWindow theirs = CPageWindow::WaitFor("#PopupAlert");
    EXPECT_EQ(cf::ReadDword(*OpenKey(SCAN_KEY), L"handle"), HandleToULong(theirs.Handle()));

    ShowWindow(theirs.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(theirs.Handle()); }));
    m_alert->SetCustomFolder(L"Scan");
    Start();
    ASSERT_EQ(Finish(), ALERT_NO_ACTION);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(theirs.Handle()); }));

    m_alert->SetCustomFolder(L"Backup");
    Start();
    CPageWindow::WaitFor("#PopupAlert", {theirs.Handle()}).Click("#btn_ok");
    ASSERT_EQ(Finish(), 0);

    theirs.Click("#btn_ok");
    EXPECT_EQ(other.Wait(), 0u);
    EXPECT_FALSE(OpenKey(SCAN_KEY));
}

TEST_F(Popup, ACrashDoesNotBlockItsFolder)
{
    const CChildProcess other(StagePath(L"tocsin.exe"), ScanAlertArguments());
    const HWND theirs = CPageWindow::WaitFor("#PopupAlert").Handle();
    other.Kill();
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(theirs); }));
    ASSERT_TRUE(OpenKey(SCAN_KEY));

    m_alert->SetCustomFolder(L"Scan");
    const CPageWindow page = Show();
    EXPECT_EQ(cf::ReadDword(*OpenKey(SCAN_KEY), L"handle"), HandleToULong(page.Handle()));
}

TEST(WindowRegistration, AWindowRemovesOnlyItsOwn)
{
    const CTestWindow first(L"First");
    const CTestWindow second(L"Second");
    const CWindowRegistration left(L"Shared", L"left");
    const CWindowRegistration right(L"Shared", L"right");
    EXPECT_OK(left.Register(first.Handle()));
    EXPECT_OK(right.Register(first.Handle()));
    EXPECT_OK(left.Register(second.Handle()));

    EXPECT_EQ(left.Unregister(first.Handle()), S_FALSE);
    EXPECT_EQ(left.Find(), second.Handle());
    EXPECT_EQ(left.Unregister(second.Handle()), S_OK);
    EXPECT_EQ(right.Find(), first.Handle());
    EXPECT_EQ(right.Unregister(first.Handle()), S_OK);
    EXPECT_FALSE(OpenKey(LR"(VOLATILE_DATA\Shared)"));
}

TEST(WindowRegistration, AHandleComesBackWidenedWithItsSign)
{
    const std::pair<DWORD, uintptr_t> cases[] = {
        {0x00012345, 0x00012345},
        {0x80012345, 0xFFFFFFFF80012345},
        {0xFFFFFFFF, UINTPTR_MAX},
    };
    for (const auto& [low, whole] : cases)
        EXPECT_EQ(WindowFromLowBits(low), reinterpret_cast<HWND>(whole)) << low;

    // Wine makes no window whose handle has bit 31 set, so this one names none.
    const auto high = reinterpret_cast<HWND>(0xFFFFFFFF80012345);
    const CWindowRegistration registration(L"Wide", L"handle");
    EXPECT_OK(registration.Register(high));
    EXPECT_EQ(registration.Read(), high);

    // A caller's option may hold the whole handle or only its low half.
    const CTestWindow window(L"Commands");
    const auto whole = reinterpret_cast<uintptr_t>(window.Handle());
    EXPECT_EQ(OptionWindow(reinterpret_cast<HWND>(whole | 0xFFFFFFFF00000000)), window.Handle());
    EXPECT_EQ(OptionWindow(window.Handle()), window.Handle());
    EXPECT_EQ(OptionWindow(high), nullptr);
}

// A handle whose high word is all ones names the window of the same low word, as 16-bit code held them: under Wine
// the only handle with bit 31 set that names a live window.
TEST(WindowRegistration, AWindowRemovesItsOwnWhateverItsHandleWasWidenedWith)
{
    const CTestWindow window(L"Widened");
    const auto zeroWidened = static_cast<HWND>(ULongToHandle(0xFFFF0000 | LOWORD(HandleToULong(window.Handle()))));
    ASSERT_TRUE(IsWindow(zeroWidened));

    const CWindowRegistration registration(L"Widened", L"handle");
    EXPECT_OK(registration.Register(zeroWidened));
    EXPECT_EQ(registration.Unregister(zeroWidened), S_OK);
    EXPECT_FALSE(registration.Read());
}

// A store may answer success and hand back no key: that is a key that cannot be opened or made, and what is
// registered stays.
TEST(WindowRegistration, AKeyHandedBackAsNothingIsOneThatCannotBeOpened)
{
    const CTestWindow window(L"Registered");
    const CTestWindow other(L"Other");
    const CWindowRegistration registration(L"Registered", L"handle");
    ASSERT_OK(registration.Register(window.Handle()));

    constexpr const wchar_t* PATH = LR"(VOLATILE_DATA\Registered)";
    const std::pair<OBJRESULT, HRESULT> cases[] = {
        {OBJERR_ACCESSDENIED, OBJERR_ACCESSDENIED},
        {OBJ_OK, OBJERR_NOINTERFACE},
    };
    for (const auto& [answer, failure] : cases)
    {
        const Ref<cf::ISettingsManager> store =
            MakeObject<CStoreWithFault>(false, LostKey{PATH, answer}, LostKey{PATH, answer});
        const auto standIn = HandBackInsteadOf(cf::OBJID_SettingsManager, *store);
        EXPECT_FALSE(registration.Read()) << answer;
        EXPECT_EQ(registration.Register(other.Handle()), failure) << answer;
        EXPECT_EQ(registration.Unregister(window.Handle()), failure) << answer;
    }
    EXPECT_EQ(registration.Find(), window.Handle());
}

TEST(PopupDocument, LeavesAWindowWithoutAHandleAlone)
{
    Ref<IHtmlWindowHooks> document;
    ASSERT_OK(CreatePopupAlertDocumentObject(IHtmlWindowHooks::ID, document.PutVoid(), nullptr));
    const auto data = CProperties::Create();
    data.Set(ALERTPROP_DISPLAYPARAM, static_cast<DWORD>(ALERTPLACE_TOPMOST));
    data.Set(ALERTPROP_CUSTOMFOLDER, L"Scan");
    data.Set(ALERTOPT_TESTALERT, true);
    ASSERT_OK(document.As<IAlertData>()->SetData(data.Collection()));
    const auto owner = MakeObject<COwner>();
    ASSERT_OK(document.As<IAlertOwner>()->SetOwner(owner.Get()));
    const auto host = MakeObject<CHandlelessHost>();
    ASSERT_OK(document->AttachHostWindow(host.Get()));

    EXPECT_OK(document->OnWindowCreated(host.Get()));
    EXPECT_EQ(host->requests, 0);
    EXPECT_FALSE(owner->told);
    EXPECT_FALSE(OpenKey(SCAN_KEY));
}

TEST_F(Popup, IsPlacedAsAskedButNeverOverAScreenSaver)
{
    for (const INT_PTR placement : {ALERTPLACE_TOPMOST, ALERTPLACE_TOP, ALERTPLACE_RAISED})
    {
        const CPageWindow page = Show(placement);
        EXPECT_EQ(IsTopmost(page.Handle()), placement == ALERTPLACE_TOPMOST) << placement;
        EXPECT_EQ(GetWindowLongW(page.Handle(), GWL_STYLE) & WS_CAPTION, 0);
        page.Click("#btn_ok");
        Finish();
    }

    const CTestWindow screenSaver(L"WindowsScreenSaverClass");
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, TRUE, nullptr, 0);
    const ScopeExit wake([] { SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0); });
    EXPECT_FALSE(IsTopmost(Show(ALERTPLACE_TOPMOST).Handle()));
}

TEST_F(Popup, TheOwnerMayRefuseEndOrCloseTheAlert)
{
    const auto owner = MakeObject<COwner>();
    EXPECT_EQ(m_alert.As<IAlertOwner>()->SetOwner(nullptr), E_INVALIDARG);
    ASSERT_OK(m_alert.As<IAlertOwner>()->SetOwner(owner.Get()));

    owner->showing = E_FAIL;
    Start();
    EXPECT_EQ(Finish(), ALERT_NO_ACTION);
    EXPECT_EQ(owner->window, nullptr);

    owner->showing = S_OK;
    owner->windowCreated = E_FAIL;
    Start();
    EXPECT_EQ(Finish(), ALERT_NO_ACTION);
    EXPECT_NE(owner->window, nullptr);

    owner->windowCreated = E_NOTIMPL;
    const CPageWindow page = Show();
    EXPECT_EQ(page.Handle(), owner->window);
    EXPECT_OK(owner->popup.load()->Close());
    EXPECT_EQ(Result(), AlertButton::Cancel);
}

TEST_F(Popup, ATestAlertRunsItsCommandsAndReportsToTheCommandWindow)
{
    const CTestWindow harness(L"Harness");
    m_alert->SetProperty(ALERTOPT_TESTALERT.id, true);
    m_alert->SetProperty64(ALERTOPT_COMMANDWINDOW.id, reinterpret_cast<uint64_t>(harness.Handle()));
    m_alert.As<IAlertCommands>()->SetCommands(L"select alert_action_dropdown 2; snapshot 41\n done");
    const CPageWindow page = Show();
    EXPECT_EQ(FindWindowW(L"CrvHTMLDialogTestAlert", nullptr), page.Handle());

    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(harness.Handle()); }));
    EXPECT_THAT(CTestWindow::reports, ElementsAre(Pair(page.Handle(), 3), Pair(page.Handle(), 41)));
    EXPECT_EQ(page.Evaluate("submitCommands('click btn_ok; alert(1)')"), -1);
    page.Click("#btn_ok");
    EXPECT_EQ(Finish(), 2);
}
