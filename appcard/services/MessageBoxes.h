#pragma once

#include <atlstr.h>

// Tells the user that an address could not be opened.
HRESULT ShowBrowserError(HWND owner);

// A box with the brand's icon. Answers the pressed button's code, or -1 when no box was shown.
int ShowBrandedMessageBox(const CStringW& caption, const CStringW& message);
