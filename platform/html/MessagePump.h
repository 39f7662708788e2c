#pragma once

#include <windows.h>

#include <initializer_list>

// Dispatches the thread's messages until one of the handles is signalled. Unlike cf::CWaiter it gives way to
// WM_QUIT, which it posts again for the loop further out; the answer is then false.
bool PumpMessagesUntil(std::initializer_list<HANDLE> handles) noexcept;
