#include "tests/support/EmptyHandedFactory.h"
#include "ObjectCreators.h"
#include "alerts/toast/LibrarySettings.h"
#include "module/Desktop.h"
#include "module/SuiteObjects.h"
#include "module/WindowRegistration.h"
#include "tests/support/StagedLibrary.h"
#include "tests/support/Taskbar.h"
#include "tocsin/AlertOptions.h"
#include "tocsin/MetroNotification.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
Ref<IMetroNotification> NewToast()
{
    return StagedLibrary().Create<IMetroNotification>(OBJID_MetroNotification);
}
} // namespace

TEST(Toast, PassesThePriorityFloorAndTheSessionSwitch)
{
    const CTaskbar taskbar;
    const auto toast = NewToast();
    WriteSetting(L"Features\\NotificationConfig\\Values", L"16", 5);
    EXPECT_EQ(toast->ShowToast(0), S_OK) << "without a priority";

    const auto properties = toast.As<IMetroNotificationProperties>();
    properties->SetProperty(ALERTOPT_PRIORITY.id, 4);
    EXPECT_EQ(toast->ShowToast(0), E_ACCESSDENIED);
    EXPECT_EQ(toast->NotifyImmersive(0, true), E_ACCESSDENIED);
    properties->SetProperty(ALERTOPT_PRIORITY.id, 5);
    EXPECT_EQ(toast->ShowToast(0), S_OK);

    WriteSetting(L"Features\\ToastSessions\\Settings\\0", Formatted(L"%lu", GetCurrentSessionId()), 0);
    EXPECT_EQ(NewToast()->ShowToast(0), E_ABORT);
    WriteSetting(L"Features\\ToastSessions", L"Installed", 0);
    EXPECT_EQ(NewToast()->ShowToast(0), E_ACCESSDENIED) << "without the session switches";
    EXPECT_THAT(taskbar.Toasts(), ElementsAre(HasSubstr("An alert is waiting"), HasSubstr("An alert is waiting")));
}

TEST(Toast, IsMadeWithoutAnApplicationIdButShowsNothing)
{
    SetEnvironmentVariableW(L"CF_APPID", L"-");
    EXPECT_EQ(NewToast()->ShowToast(0), E_FAIL);
}

TEST(Toast, RepeatsUntilWithdrawnAsOftenAsAdded)
{
    CLibrarySettings settings;
    EXPECT_OK(settings.Load());
    EXPECT_EQ(settings.immersiveInterval, 300'000u);

    const CTaskbar taskbar;
    WriteSetting(L"QDX\\uiTocsin", L"ImmersiveModeNotificationInterval", 0);
    auto toast = NewToast();

    // The thread that this starts is ending just as the first id arrives.
    EXPECT_OK(toast->NotifyImmersive(7, false));
    EXPECT_OK(toast->NotifyImmersive(7, true));
    EXPECT_OK(toast->NotifyImmersive(7, true));
    EXPECT_OK(toast->NotifyImmersive(7, false));
    taskbar.Toasts(taskbar.Toasts().size() + 3);

    toast.Reset();
    EXPECT_EQ(StagedLibrary().GetObjectCount(), 0u);
}

TEST(Toast, SenderShowsANotificationAsPlainText)
{
    const CTaskbar taskbar;
    const auto send = [](const wchar_t* caption, const CStringW& markup) {
        Ref<IToastSender> sender;
        EXPECT_OK(CreateFrameworkObject(IToastSender::ID, sender));
        const CProperties content = CProperties::Create();
        content.Set(TOASTPROP_CAPTION, caption);
        content.Set(TOASTPROP_TEXT, markup);
        EXPECT_OK(sender.As<IMetroNotificationSink>()->SetSink(content.Collection()));
        return sender->Show(TOASTID_NOTIFICATION, L"Test.App");
    };

    EXPECT_OK(send(L"Scan", L"<li><h1>Done </h1></li>\n<LI>a &amp;lt; <b>b</b> &lt;c&gt; &#39;d < e"));
    EXPECT_OK(send(L"Alone", L""));
    EXPECT_OK(send(L"Long", std::wstring(300, L'x').c_str()));
    EXPECT_EQ(send(L" ", L"<li></li>"), OBJERR_INVALIDARG);
    EXPECT_THAT(taskbar.Toasts(), ElementsAre("Scan|Done\na &lt; b <c> 'd < e", "Security notification|Alone",
                                              "Long|" + std::string(254, 'x') + "…"));
}

TEST(Toast, FailsWhereTheFrameworkSucceedsWithoutAnObject)
{
    Ref<IMetroNotification> toast;
    ASSERT_OK(CreateMetroNotificationObject(IMetroNotification::ID, toast.PutVoid(), nullptr));

    const auto noToast = HandBackNothingFor(OBJID_MetroNotification);
    EXPECT_EQ(toast->NotifyImmersive(7, true), E_FAIL) << "the thread's own toast object";
    const auto noSender = HandBackNothingFor(IToastSender::ID);
    EXPECT_EQ(toast->ShowToast(7), E_NOINTERFACE);

    const auto noSettings = HandBackNothingFor(cf::OBJID_SettingsManager);
    CLibrarySettings settings;
    settings.immersiveInterval = 1;
    EXPECT_EQ(settings.Load(), E_POINTER);
    EXPECT_EQ(settings.immersiveInterval, 1u);
}

TEST(SuiteObjects, ALoaderThatSucceedsWithoutAnObjectHasFailed)
{
    const auto noSettings = HandBackNothingFor(cf::OBJID_SettingsManager);
    Ref<cf::ISettingsManager> manager;
    EXPECT_EQ(CreateSettingsManager(manager), OBJERR_NOINTERFACE);
    EXPECT_HRESULT_FAILED(CWindowRegistration(L"Scan", L"handle").Register(GetDesktopWindow()));
}
