#pragma once

#include <atlstr.h>

// A headless browser's clipboard is its own, so pages copy through this. When another program holds the clipboard,
// the window's thread waits about a second for it at most.
HRESULT CopyToClipboard(HWND owner, const CStringW& text) noexcept;
