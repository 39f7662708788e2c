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
} // namespace ATL

using ATL::CMessageMap;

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
