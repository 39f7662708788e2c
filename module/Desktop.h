#pragma once

#include <windows.h>

// The Windows session of this process; 0 when it cannot be had.
DWORD GetCurrentSessionId() noexcept;

// Raises the window even when Windows refuses it the foreground.
void BringWindowToFront(HWND window) noexcept;

bool IsScreenSaverRunning() noexcept;
