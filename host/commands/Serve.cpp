/*
 * Keeps a notification server and the main window open until a console signal sets the event that
 * Run waits for.
 */
#include "Commands.h"
#include "MainWindow.h"
#include "NotificationServer.h"

namespace
{
// The console handler gets no context argument, so it reaches the event through this function.
const cf::CEvent& Interrupted()
{
    static const cf::CEvent interrupted;
    return interrupted;
}

BOOL WINAPI OnConsoleSignal(DWORD)
{
    Interrupted().Set();
    // TRUE keeps the default handler from ending the process on Ctrl+C, so Run can close the
    // window and then the server.
    return TRUE;
}

void Run(CArguments& arguments)
{
    arguments.ExpectEnd();
    const HANDLE interrupted = Interrupted().Handle();
    SetConsoleCtrlHandler(OnConsoleSignal, TRUE);

    const CNotificationServer server;
    if (!server.IsServing())
        Fail("another process already serves this session's notifications");

    const auto mainWindow = MakeObject<CMainWindow>();
    const ScopeExit close([&] { mainWindow->Close(); });
    mainWindow->Open();

    PrintLine("Serving this session's notifications and cards. Ctrl+C ends it.");
    cf::CWaiter::Wait({interrupted});
}
} // namespace

const Command SERVE_COMMAND{L"serve", "", "Shows the notifications and cards that other processes send, until Ctrl+C",
                            Run};
