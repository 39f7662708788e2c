#include <atlwin.h>

namespace ATL
{
CWindowImpl::~CWindowImpl()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

bool CWindowImpl::Create(HINSTANCE module, const wchar_t* className) noexcept
{
    // The system's own procedure, not this module's way to it: the class outlives the module.
    const auto procedure = GetProcAddress(GetModuleHandleW(L"user32.dll"), "DefWindowProcW");
    const WNDCLASSW windowClass = {.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(procedure)),
                                   .hInstance = module,
                                   .lpszClassName = className};
    if (RegisterClassW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
        m_hWnd = CreateWindowExW(0, className, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, module, nullptr);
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
