#pragma once

#include "TestSupport.h"

// Waits for the consent plugin's question and presses IDYES or IDNO.
inline void AnswerConsentQuestion(int button)
{
    HWND question = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(question = FindWindowW(nullptr, L"Confirm this change")); }));
    PostMessageW(question, WM_COMMAND, button, 0);
}
