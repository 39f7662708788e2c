#include "DialogWindow.h"

#include "MessagePump.h"
#include "json/JsonService.h"
#include "page/PageObject.h"

namespace
{
constexpr DWORD DEFAULT_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The page decides the size, and the first frame the moment of showing.
constexpr DWORD REFUSED_STYLES = WS_CHILD | WS_VISIBLE | WS_THICKFRAME | WS_MAXIMIZEBOX;

HWND OwnerFor(HWND parent) noexcept
{
    return parent && parent != GetDesktopWindow() ? GetAncestor(parent, GA_ROOT) : nullptr;
}
} // namespace

CDialogWindow::CDialogWindow(Ref<IHtmlPageDocument> document) noexcept
    : m_spDocument(std::move(document)), m_spEvents(m_spDocument.As<IHtmlDialogEvents>())
{
}

HRESULT CDialogWindow::Open(HWND parent) noexcept
{
    ++m_nDepth;
    const HRESULT result = Guarded([&] { return OpenWindowAndPage(parent); });
    --m_nDepth;
    m_bFilled = true;
    m_page.SendGathered();

    // A page that failed because the window was ended meanwhile is no failure.
    if (FAILED(result))
        End(IDCANCEL, result);
    if (m_bEnding && (FAILED(m_nStatus) || !m_hWnd))
    {
        Finish();
        return m_nStatus;
    }

    m_page.OnWoken();
    m_page.Wake();
    return S_OK;
}

HRESULT CDialogWindow::OpenWindowAndPage(HWND parent)
{
    const auto hooks = m_spDocument.As<IHtmlWindowHooks>();
    HtmlWindowStyle style = {.style = DEFAULT_STYLE};
    wcscpy_s(style.className, HTML_WINDOW_CLASS);
    if (const HRESULT verdict = hooks ? hooks->AdjustWindowStyle(&style) : S_OK; verdict != E_NOTIMPL)
        RETURN_IF_FAILED_EXPECTED(verdict);

    RETURN_IF_FAILED_EXPECTED(m_page.Open());
    RETURN_IF_FAILED(CreateHiddenWindow(OwnerFor(parent), style));
    if (hooks)
    {
        TraceIfFailed(hooks->AttachHostWindow(this));
        hooks->OnWindowCreated(this);
    }
    return m_bEnding ? S_OK : LoadAndFill();
}

HRESULT CDialogWindow::CreateHiddenWindow(HWND owner, const HtmlWindowStyle& style)
{
    const WNDCLASSW windowClass = {.style = CS_DBLCLKS,
                                   .lpfnWndProc = WindowProcedure,
                                   .hInstance = ThisModule(),
                                   .lpszClassName = style.className};
    RETURN_LAST_ERROR_IF(!RegisterClassW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS);

    const RECT rect = CSurface::InitialRect(owner);
    const HWND window =
        CreateWindowExW(style.extendedStyle, style.className, L"", (style.style & ~REFUSED_STYLES) | WS_POPUP,
                        rect.left, rect.top, SizeOf(rect).cx, SizeOf(rect).cy, owner, nullptr, ThisModule(), nullptr);
    RETURN_LAST_ERROR_IF(!window);

    m_spSelf = this;
    m_surface.Attach(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const ScopeExit publish([&] { m_hWnd = window; });
    m_page.Attach(window);
    return S_OK;
}

HRESULT CDialogWindow::LoadAndFill()
{
    RETURN_IF_FAILED_EXPECTED(m_page.Load(*m_spDocument, m_surface.IsLayered()));
    m_bPageLoaded = true;
    LimitPageSize();
    ShowCloseRestriction();

    m_spPageObject = MakeObject<CPageObject>(m_page.Channel(), ElementHandle::Page);
    TraceIfFailed(m_spDocument->SetJsonEngine(Ref<IJsonEngine>(MakeObject<CJsonService>()).Get()));

    // A document that could not fill its page ends the window itself, if that is what it wants.
    if (const HRESULT filled = m_spDocument->SetPageDocument(m_spPageObject.Get()); FAILED(filled))
        TraceWarning(L"The document answered its page with 0x%08lX", filled);
    return m_page.StartDrawing();
}

HRESULT CDialogWindow::RunModal(HWND parent, int* result) noexcept
{
    const HWND owner = OwnerFor(parent);
    const HWND focus = GetFocus();
    if (SUCCEEDED(Open(parent)) && !HasFinished())
    {
        if (owner && !EnableWindow(owner, FALSE))
            m_hDisabledOwner = owner;
        m_surface.ShowUnlessTold();

        if (!PumpMessagesUntil({m_finished.Handle()}) && !HasFinished())
        {
            End(IDCANCEL, S_OK);
            Finish();
        }
        if (IsWindow(focus))
            SetFocus(focus);
    }

    if (result)
        *result = m_nResult;
    return m_nStatus;
}

void CDialogWindow::End(int result, HRESULT status) noexcept
{
    cf::CSyncLock lock(m_lock);
    if (m_bEnding)
        return;

    // An answer that was put together while the page died may rest on reads that failed.
    const bool isLost = m_page.IsLost();
    m_nResult = isLost ? IDCANCEL : result;
    m_nStatus = isLost ? HTMLERR_PAGE_GONE : status;
    m_bEnding = true;
    lock.Unlock();

    if (m_hWnd)
    {
        m_page.Abandon();
        m_page.Wake();
    }
}

// A WM_CLOSE that comes while OnClosing waits for the user may have new grounds, so the question starts over.
void CDialogWindow::AskToClose()
{
    if (m_bAskingToClose)
    {
        m_bAskAgain = true;
        return m_page.Channel()->WithdrawQuestions();
    }

    m_bAskingToClose = true;
    const ScopeExit asked([&] { m_bAskingToClose = false; });
    for (m_bAskAgain = true; std::exchange(m_bAskAgain, false) && !m_bEnding && !m_page.IsLost();)
    {
        int result = IDCANCEL;
        if (!m_spEvents || m_spEvents->OnClosing(&result) != S_FALSE)
            End(result, S_OK);
    }
}

void CDialogWindow::Finish() noexcept
{
    // Held until the end of this call; null when there never was a window.
    const Ref<CDialogWindow> self = std::move(m_spSelf);
    ++m_nDepth;

    // The owner is enabled first, so that it is the one to be activated.
    if (m_hDisabledOwner)
        EnableWindow(m_hDisabledOwner, TRUE);
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    m_page.Close();
    m_pMessageMap = nullptr;

    if (self && m_spEvents)
        m_spEvents->OnClosed();
    m_spDocument->Detach();

    m_spPageObject.Reset();
    m_spEvents.Reset();
    m_spDocument.Reset();
    m_finished.Set();
}
