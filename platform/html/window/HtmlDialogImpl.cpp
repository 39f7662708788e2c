#include "HtmlDialogImpl.h"

HRESULT CHtmlDialog::Create(HWND parent, IHtmlPageDocument* document, HWND* window)
{
    Ref<CDialogWindow> run;
    RETURN_IF_FAILED(BeginRun(document, run));
    RETURN_IF_FAILED_EXPECTED(run->Open(parent));
    if (window)
        *window = run->Handle();
    return S_OK;
}

HRESULT CHtmlDialog::DoModal(HWND parent, IHtmlPageDocument* document, int* result)
{
    Ref<CDialogWindow> run;
    RETURN_IF_FAILED(BeginRun(document, run));
    return run->RunModal(parent, result);
}

HRESULT CHtmlDialog::PreTranslateMessage(const MSG* message)
{
    RETURN_HR_IF(E_POINTER, !message);
    const Ref<CDialogWindow> run = CurrentRun();
    if (!run || !message->hwnd || message->hwnd != run->Handle())
        return S_FALSE;

    TranslateMessage(message);
    DispatchMessageW(message);
    return S_OK;
}

HRESULT CHtmlDialog::Dismiss(int result)
{
    const Ref<CDialogWindow> run = CurrentRun();
    if (!run)
        return S_FALSE;

    run->End(result, S_OK);
    return S_OK;
}

HRESULT CHtmlDialog::BeginRun(IHtmlPageDocument* document, Ref<CDialogWindow>& run) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !document);
    return Guarded([&] {
        const cf::CSyncLock lock(m_lock);
        RETURN_HR_IF(Win32Result(ERROR_BUSY), CurrentRun());
        m_spRun = run = MakeObject<CDialogWindow>(document);
        return S_OK;
    });
}

Ref<CDialogWindow> CHtmlDialog::CurrentRun() const noexcept
{
    const cf::CSyncLock lock(m_lock);
    return m_spRun && !m_spRun->HasFinished() ? m_spRun : nullptr;
}
