#pragma once

#include "module/AlertBox.h"

// Tells the user that an address could not be opened.
HRESULT ShowBrowserError(HWND owner);

// A box with the brand's icon. Answers the pressed button's code, or -1 when no box was shown.
int ShowBrandedMessageBox(const CStringW& caption, const CStringW& message);

// The box that MessageBox's MB_ flags ask for. Bits 16 to 19 choose the alert type; the icon flags choose nothing.
AlertBox AlertBoxFromStyle(UINT style);

// MessageBox, drawn by the alert object: IDOK, IDCANCEL and so on, or 0 when no box was shown.
int AlertMessageBox(HWND owner, const CStringW& message, const CStringW& caption, UINT style);
