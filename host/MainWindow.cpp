/*
 * Receives card requests over IPC and shows them on the thread that called Open. OnMessage runs on
 * a thread of the IPC library, puts the request in a locked queue and posts a message to a hidden
 * window. That window's procedure then calls ShowNextCard, which takes one request per message.
 * Open builds window, channel and ready event in that order, and Close undoes them in reverse.
 */
#include "MainWindow.h"

#include "Command.h"
#include "Library.h"
#include "tocsin/AppCard.h"
#include "tocsin/MainWindowProtocol.h"

namespace
{
// Carries no data; the request itself waits in m_requests.
constexpr UINT WMU_SHOWCARD = WM_APP;
} // namespace

void CMainWindow::Open()
{
    const WNDCLASSW windowClass = {.lpfnWndProc = OnWindowMessage, .lpszClassName = MAINWINDOW_CLASS};
    RegisterClassW(&windowClass);
    // A message-only window is never visible and serves just to bring work to this thread.
    m_hWnd = CreateWindowExW(0, MAINWINDOW_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    Check(m_hWnd ? S_OK : LastErrorResult(), "create the main window");
    // Set before the channel starts, because OnWindowMessage reads this pointer for each posted
    // card.
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    Ref<cf::IIpcManager> manager;
    Check(cf::CreateObject(cf::IIpcManager::ID, manager), "load the IPC library");
    Check(manager->CreateServer(Formatted(MAINWINDOW_CHANNEL, session), &m_spChannel),
          "open the main window's channel");
    // The handler goes in before Start, so that the first command already finds it.
    Check(m_spChannel->RegisterHandler(STUBMSG_COMMAND, this), "listen for commands");
    Check(m_spChannel->Start(), "start the main window's channel");
    // Set last: whoever waits for the event finds the channel started.
    m_ready.emplace(cf::EventReset::Manual, Formatted(MAINWINDOW_READY_EVENT, session)).Set();
}

// Each member is cleared as it is closed, so a second call does nothing, and a half-finished Open
// can be undone too. Call it on the thread that called Open, as only that thread can destroy the
// window.
void CMainWindow::Close()
{
    m_ready.reset();
    if (m_spChannel)
        std::exchange(m_spChannel, nullptr)->Close();
    if (m_hWnd)
        DestroyWindow(std::exchange(m_hWnd, nullptr));
}

// On a thread of the IPC library.
HRESULT CMainWindow::OnMessage(const GUID&, const wchar_t*, cf::IObject* body)
{
    return Guarded([&] {
        const CProperties request = Ref(body).As<cf::IKeyValueCollection>();
        // Other commands are answered with E_NOTIMPL and never reach the queue.
        RETURN_HR_IF(E_NOTIMPL, request.Get(STUBKEY_COMMAND) != OBJID_AppCardDialog);

        const cf::CSyncLock lock(m_lock);
        m_requests.push_back(request);
        RETURN_LAST_ERROR_IF(!PostMessageW(m_hWnd, WMU_SHOWCARD, 0, 0));
        return S_OK;
    });
}

LRESULT CALLBACK CMainWindow::OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WMU_SHOWCARD)
        return DefWindowProcW(window, message, wParam, lParam);
    // An exception must not leave a window procedure, as system code lies between it and the
    // message loop.
    Guarded([&] { reinterpret_cast<CMainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))->ShowNextCard(); });
    return 0;
}

void CMainWindow::ShowNextCard()
{
    cf::CSyncLock lock(m_lock);
    if (m_requests.empty())
        return;
    const CProperties request = std::move(m_requests.front());
    m_requests.pop_front();
    // Released before the card is shown, so the IPC threads can go on queueing requests meanwhile.
    lock.Unlock();

    const CProperties card = request.Get(CARDREQ_CARDDATA);
    const std::string path = ToUtf8(card.GetOrDefault(CARDPROP_FILEPATH));
    HWND window = nullptr;
    CreateLibraryObject<IAppCardDialog>(OBJID_AppCardDialog)->ShowAppCard(0, request.Collection(), &window);
    PrintJson({{"card", path}, {"shown", window != nullptr}});
}
