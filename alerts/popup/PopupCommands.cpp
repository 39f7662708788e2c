// How a test harness drives the popup's page, and hears back through its command window.

#include "alerts/popup/PopupAlertDocumentImpl.h"
#include "module/PageCommands.h"
#include "module/WindowRegistration.h"

bool CPopupAlertDocumentImpl::SetCommands(const wchar_t* commands)
{
    const cf::CSyncLock lock(m_lock);
    return commands && Guarded([&] { return m_data.Set(ALERTOPT_COMMANDS, commands); });
}

void CPopupAlertDocumentImpl::BuildCallbackMap()
{
    AddScriptCallback("savedTestcaseImage", &CPopupAlertDocumentImpl::OnSavedTestcaseImage);
    AddScriptCallback("closeTestWindow", &CPopupAlertDocumentImpl::OnCloseTestWindow);
}

LRESULT CPopupAlertDocumentImpl::OnRunPageCommands(UINT, WPARAM, LPARAM, BOOL&)
{
    Guarded([&] {
        RunPageCommands(Page().Get(), Data().GetOrDefault(ALERTOPT_COMMANDS), WindowHandle(), CommandWindow());
    });
    return 0;
}

HRESULT CPopupAlertDocumentImpl::OnSavedTestcaseImage(ScriptCall& call)
{
    if (const HWND target = CommandWindow())
        TellCommandWindow(target, WindowHandle(), JsonToInt(call.Argument(0), 0));
    return S_OK;
}

HRESULT CPopupAlertDocumentImpl::OnCloseTestWindow()
{
    if (const HWND target = CommandWindow())
        PostMessageW(target, WM_CLOSE, 0, 0);
    return S_OK;
}

// The alert stores the caller's options as DWORDs.
HWND CPopupAlertDocumentImpl::CommandWindow() const
{
    return OptionWindow(Data().GetOrDefault(ALERTOPT_COMMANDWINDOW));
}
