#pragma once

#include <windows.h>

namespace ATL
{
// Whoever wants to see a window's messages. TRUE means handled, with the answer in `result`.
class CMessageMap
{
public:
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD mapId = 0) = 0;

protected:
    ~CMessageMap() = default;
};

// A top-level window of a class of its own that leaves to the system every message that its map, if it has one, does
// not handle. It goes with this object, which therefore stays on the thread that created it.
class CWindowImpl
{
public:
    CWindowImpl() = default;
    ~CWindowImpl();

    CWindowImpl(const CWindowImpl&) = delete;
    CWindowImpl& operator=(const CWindowImpl&) = delete;

    // Hidden and without a style. False, with the last error set, when it cannot be made.
    bool Create(HINSTANCE module, const wchar_t* className, CMessageMap* map = nullptr) noexcept;
    operator HWND() const noexcept { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

// TRUE takes a message away from the loop.
class CMessageFilter
{
public:
    virtual BOOL PreTranslateMessage(MSG* message) = 0;

protected:
    ~CMessageFilter() = default;
};

class CMessageLoop
{
public:
    explicit CMessageLoop(CMessageFilter& filter) noexcept : m_filter(filter) {}

    // Dispatches the calling thread's messages until WM_QUIT, and answers its code.
    int Run();

private:
    CMessageFilter& m_filter;
};
} // namespace ATL

using ATL::CMessageFilter;
using ATL::CMessageLoop;
using ATL::CMessageMap;
using ATL::CWindowImpl;

// A handler is `LRESULT Handler(UINT message, WPARAM, LPARAM, BOOL& handled)`; it clears `handled` to pass the message
// on.
#define BEGIN_MSG_MAP(Class)                                                                                           \
public:                                                                                                                \
    BOOL ProcessWindowMessage([[maybe_unused]] HWND window, [[maybe_unused]] UINT message,                             \
                              [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam,                          \
                              [[maybe_unused]] LRESULT& result, DWORD = 0) override                                    \
    {

#define MESSAGE_HANDLER(id, Handler)                                                                                   \
    if (BOOL handled = TRUE; message == (id))                                                                          \
    {                                                                                                                  \
        result = Handler(message, wParam, lParam, handled);                                                            \
        if (handled)                                                                                                   \
            return TRUE;                                                                                               \
    }

#define CHAIN_MSG_MAP(Base)                                                                                            \
    if (Base::ProcessWindowMessage(window, message, wParam, lParam, result))                                           \
        return TRUE;

#define END_MSG_MAP()                                                                                                  \
    return FALSE;                                                                                                      \
    }
