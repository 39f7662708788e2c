#include <atlwin.h>

namespace ATL
{
namespace
{
LRESULT CALLBACK Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* map = reinterpret_cast<CMessageMap*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    LRESULT result = 0;
    if (map->ProcessWindowMessage(window, message, wParam, lParam, result))
        return result;
    return DefWindowProcW(window, message, wParam, lParam);
}
} // namespace

CWindowImpl::~CWindowImpl()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

bool CWindowImpl::Create(HINSTANCE module, const wchar_t* className, CMessageMap* map) noexcept
{
    // The system's own procedure, not this module's way to it: the class outlives the module.
    const auto procedure = GetProcAddress(GetModuleHandleW(L"user32.dll"), "DefWindowProcW");
    const WNDCLASSW windowClass = {.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(procedure)),
                                   .hInstance = module,
                                   .lpszClassName = className};
    if (RegisterClassW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
        m_hWnd = CreateWindowExW(0, className, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, module, nullptr);
    if (m_hWnd && map)
    {
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(map));
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Dispatch));
    }
    return m_hWnd != nullptr;
}

int CMessageLoop::Run()
{
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
    {
        if (m_filter.PreTranslateMessage(&message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
} // namespace ATL
