#include "tests/support/TestSupport.h"

#include "appcard/services/SharedStub.h"
#include "module/Desktop.h"
#include "module/IpcManager.h"
#include "tocsin/AppCard.h"
#include "tocsin/MainWindowProtocol.h"
#include "tocsin/ObjectIds.h"

#include <cf/Thread.h>

namespace
{
// The channel of the main window process, and the last command that it received.
class CMainWindowChannel final : public CCountedObject<cf::IIpcMessageHandler>
{
public:
    void Open()
    {
        Ref<cf::IIpcManager> manager;
        ASSERT_OK(LoadIpcManager(manager));
        ASSERT_OK(manager->CreateServer(Formatted(MAINWINDOW_CHANNEL, GetCurrentSessionId()), &m_spServer));
        ASSERT_OK(m_spServer->RegisterHandler(STUBMSG_COMMAND, this));
        ASSERT_OK(m_spServer->Start());
    }

    HRESULT OnMessage(const GUID&, const wchar_t*, cf::IObject* body) override
    {
        received = Ref(body).As<cf::IKeyValueCollection>();
        return S_OK;
    }

    CProperties received;

private:
    Ref<cf::IIpcServerChannel> m_spServer;
};

CProperties WithMode(LaunchMode mode)
{
    const auto arguments = CProperties::Create();
    arguments.Set(STUBKEY_LAUNCHMODE, mode);
    return arguments;
}

TEST(SharedStub, DeliversACardAsTheRequestThatShowsIt)
{
    const auto mainWindow = MakeObject<CMainWindowChannel>();
    mainWindow->Open();
    const auto card = CProperties::Create();
    card.Set(CARDPROP_FILEPATH, L"C:\\a.exe");

    EXPECT_EQ(LaunchAppCardInMainWindow(card, nullptr), S_OK);
    EXPECT_EQ(mainWindow->received.Get(STUBKEY_COMMAND), OBJID_AppCardDialog);
    EXPECT_FALSE(mainWindow->received.Has(STUBKEY_PARAMETER));
    EXPECT_EQ(CProperties(mainWindow->received.Get(CARDREQ_CARDDATA)).Get(CARDPROP_FILEPATH), L"C:\\a.exe");

    GUID command = "{5ABC34AE-1037-4F5D-BF93-B2B74C80B5F7}"_guid;
    EXPECT_EQ(LaunchUiCommand(command, {}, nullptr), S_OK);
    EXPECT_EQ(command, "{34291544-A696-48CA-A4A0-87AAB19949F6}"_guid);
    EXPECT_EQ(mainWindow->received.Get(STUBKEY_COMMAND), command);
    EXPECT_EQ(mainWindow->received.Get(STUBKEY_PARAMETER), "{5ABC34AE-1037-4F5D-BF93-B2B74C80B5F7}"_guid);
}

TEST(SharedStub, TriesAgainUntilTheMainWindowAnswers)
{
    // The timer fires only while the stub waits, so the first attempt has failed by then.
    static const auto mainWindow = MakeObject<CMainWindowChannel>().Detach();
    SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR timer, DWORD) { KillTimer(nullptr, timer), mainWindow->Open(); });

    GUID command = cf::NewGuid();
    EXPECT_EQ(LaunchUiCommand(command, WithMode(LaunchMode::Install), nullptr), S_OK);
    EXPECT_EQ(mainWindow->received.Get(STUBKEY_COMMAND), command);
}

TEST(SharedStub, GivesUpWhenToldNotToRetryOrToAbort)
{
    GUID command = cf::NewGuid();
    const cf::CEvent abort;
    abort.Set();
    EXPECT_EQ(LaunchUiCommand(command, WithMode(LaunchMode::SingleAttempt), abort.Handle()), HR_FILE_NOT_FOUND);
    EXPECT_EQ(LaunchUiCommand(command, {}, abort.Handle()), S_FALSE);

    const auto mainWindow = MakeObject<CMainWindowChannel>();
    mainWindow->Open();
    const cf::CEvent notReady(cf::EventReset::Manual, Formatted(MAINWINDOW_READY_EVENT, GetCurrentSessionId()));
    EXPECT_EQ(LaunchUiCommand(command, {}, abort.Handle()), S_FALSE);
    EXPECT_FALSE(mainWindow->received);
}
} // namespace
