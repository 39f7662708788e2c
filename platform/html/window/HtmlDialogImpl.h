#pragma once

#include "DialogWindow.h"

#include <crv/HtmlDialog.h>

// The object that hosts create. Each run is a CDialogWindow of its own.
class CHtmlDialog : public CCountedObject<IHtmlDialog>
{
public:
    HRESULT Create(HWND parent, IHtmlPageDocument* document, HWND* window) override;
    HRESULT DoModal(HWND parent, IHtmlPageDocument* document, int* result) override;
    HRESULT PreTranslateMessage(const MSG* message) override;
    HRESULT Dismiss(int result) override;

private:
    HRESULT BeginRun(IHtmlPageDocument* document, Ref<CDialogWindow>& run) noexcept;
    Ref<CDialogWindow> CurrentRun() const noexcept;

    cf::CCriticalSection m_lock;
    Ref<CDialogWindow> m_spRun;
};
