#pragma once

#include "ProductIcon.h"
#include "tocsin/AlertTypes.h"

#include <atlstr.h>

#include <optional>

struct IAlert;

// A message box of the library, drawn by the alert object. The title and the message are markup.
struct AlertBox
{
    HWND owner = nullptr;
    AlertType type = AlertType::Information;
    CStringW caption;
    std::optional<CStringW> banner; // the caption when absent
    std::optional<CStringW> title;  // not set when absent
    CStringW message;
    AlertButtons buttons = AlertButtons::Ok;
    AlertButton defaultButton = AlertButton::Ok;
    HMODULE iconModule = nullptr; // without one, the product's icon is looked for in the resource modules
    UINT iconId = IDI_PRODUCT;
    bool topmost = false;
    bool mayShowPlain = false; // shown even when the alert refuses its type, caption, banner, title or icon
};

// Runs the box modally on the calling thread. E_FAIL when the alert refused a value that the box needs, or could not
// be shown.
HRESULT ShowAlertBox(const AlertBox& box, AlertButton* pressed = nullptr) noexcept;

// The same on an alert object that the caller has made.
HRESULT ShowAlertBox(IAlert& alert, const AlertBox& box, AlertButton* pressed = nullptr) noexcept;

// The same in the manner of MessageBox: IDOK, IDCANCEL and so on, or 0 when no box was shown.
int ShowAlertMessageBox(const AlertBox& box) noexcept;
