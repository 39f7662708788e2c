#pragma once

#include "Keyboard.h"
#include "Mouse.h"
#include "Surface.h"
#include "page/LivePage.h"

#include <cf/CountedObject.h>

namespace closers
{
inline void Icon(HICON icon) noexcept
{
    DestroyIcon(icon);
}
} // namespace closers

// One document in one window, from AdjustWindowStyle to Detach. It keeps itself alive for that long.
// IHtmlHostWindow is for any thread, the rest for the window's own.
class CDialogWindow : public CCountedObject<IHtmlHostWindow>
{
public:
    explicit CDialogWindow(Ref<IHtmlPageDocument> document) noexcept;

    HRESULT Open(HWND parent) noexcept;
    HRESULT RunModal(HWND parent, int* result) noexcept;

    // From any thread, also before there is a window. The first call decides the outcome.
    void End(int result, HRESULT status) noexcept;
    HWND Handle() const noexcept { return m_hWnd; }
    bool HasFinished() const noexcept { return m_finished.IsSet(); }

    HRESULT RegisterMessageMap(CMessageMap* map) override;
    HRESULT SetCloseRestricted(bool restricted) override;
    HRESULT EndDialog(int result) override;
    HRESULT GetHwnd(HWND* window) override;
    HRESULT SetWindowIconFromResource(UINT id, HtmlIconSize size, IHtmlResourceFinder* finder) override;
    HRESULT SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) override;
    HRESULT SetWindowText(const wchar_t* text) override;
    HRESULT ShowWindow(int command) override;
    HRESULT PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT SetWindowIcon(HICON icon, HtmlIconSize size) override;
    HRESULT GetWindowRect(RECT* rect) override;
    HRESULT GetWidth(int* width) override;
    HRESULT GetHeight(int* height) override;

private:
    using UniqueIcon = Unique<HICON, closers::Icon>;

    // DialogWindow.cpp: opening and ending
    HRESULT OpenWindowAndPage(HWND parent);
    HRESULT CreateHiddenWindow(HWND owner, const HtmlWindowStyle& style);
    HRESULT LoadAndFill();
    void AskToClose();
    void Finish() noexcept;

    // DialogWindowMessages.cpp
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT Enter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    bool HoldBack(UINT message, WPARAM wParam, LPARAM lParam);
    void ReplayHeldMessages();
    LRESULT Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnInput(UINT message, WPARAM wParam, LPARAM lParam);
    void RequestClose() noexcept;
    void LimitPageSize();

    // DialogWindowReports.cpp: what the page has to say
    void OnWake();
    void Present(Frame frame) noexcept;
    void OnReport(Json& report);
    void DeliverElementEvent();
    void OnScriptCallback(const Json& report);
    void OnCloseByPage();
    void OnCopy(const CStringW& text) noexcept;
    void OnDrag() noexcept;

    // DialogWindowHost.cpp
    template <class Load>
    HRESULT SetIcons(HtmlIconSize size, Load&& load) noexcept;
    HRESULT ShowCloseRestriction();
    HRESULT GetExtent(LONG SIZE::* extent, int* out) noexcept;

    Ref<CDialogWindow> m_spSelf;
    Ref<IHtmlPageDocument> m_spDocument;
    Ref<IHtmlDialogEvents> m_spEvents;
    Ref<IHtmlPage> m_spPageObject;
    std::atomic<CMessageMap*> m_pMessageMap = nullptr;
    std::atomic<HWND> m_hWnd = nullptr;
    HWND m_hDisabledOwner = nullptr;

    CLivePage m_page;
    CSurface m_surface;
    CMouse m_mouse;
    CKeyboard m_keyboard;

    int m_nDepth = 0; // calls in progress that may be inside the document; the window ends only at 0
    bool m_bFilled = false;
    std::deque<MSG> m_heldMessages;
    std::deque<Json> m_elementEvents;
    bool m_bInElementEvent = false;
    bool m_bAskingToClose = false;
    bool m_bAskAgain = false;
    std::atomic<bool> m_bPageLoaded = false;
    std::atomic<bool> m_bCloseRestricted = false;

    cf::CCriticalSection m_lock; // the outcome and the icons
    std::atomic<bool> m_bEnding = false;
    int m_nResult = IDCANCEL;
    HRESULT m_nStatus = S_OK;
    UniqueIcon m_icons[2]; // by ICON_SMALL and ICON_BIG
    cf::CEvent m_finished;
};
