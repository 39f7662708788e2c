#pragma once

#include "UiThread.h"

#include <atlwin.h>

// A taskbar of the test's own, which every process finds before the desktop's. It notes the shell notifications.
class CTaskbar final : CMessageMap
{
public:
    explicit CTaskbar(const RECT& rect = {0, 0, 600, 40});
    ~CTaskbar();

    // "Title|text" of each, once there are at least that many.
    std::vector<std::string> Toasts(size_t count = 0) const;

    BEGIN_MSG_MAP(CTaskbar)
    MESSAGE_HANDLER(WM_COPYDATA, OnIconRequest)
    END_MSG_MAP()

private:
    LRESULT OnIconRequest(UINT, WPARAM, LPARAM request, BOOL&);

    cf::CCriticalSection m_lock;
    std::vector<std::string> m_toasts;
    std::optional<CWindowImpl> m_window;
    CUiThread m_thread;
};
