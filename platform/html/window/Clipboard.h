#pragma once

#include <atlstr.h>

// A headless browser's clipboard is its own, so pages copy through this.
HRESULT CopyToClipboard(HWND owner, const CStringW& text) noexcept;
