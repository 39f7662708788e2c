#pragma once

#include "protocol/PageSession.h"

// The modifier keys that are down, as the browser's input commands take them.
int InputModifiers() noexcept;

// Forwards a window's keys and characters to its page. For the dialog's thread.
class CKeyboard
{
public:
    // False for a message that is not the keyboard's.
    bool OnMessage(CPageSession& page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnCharacter(CPageSession& page, wchar_t unit);

    wchar_t m_cHighSurrogate = 0;
};
