#pragma once

#include "strings/PopupStrings.h"
#include "tocsin/AlertTypes.h"

#include <span>

struct PopupButton
{
    AlertButton code;
    const wchar_t* id;
    UINT label;
    AlertReason closeReason; // what the close callback is told when a close counts as this button
};

inline constexpr PopupButton BUTTON_OK{AlertButton::Ok, L"btn_ok", IDS_BUTTON_OK, AlertReason::Ok};
inline constexpr PopupButton BUTTON_CANCEL{AlertButton::Cancel, L"btn_cancel", IDS_BUTTON_CANCEL, AlertReason::Cancel};
inline constexpr PopupButton BUTTON_TRY{AlertButton::TryAgain, L"btn_try", IDS_BUTTON_TRY_AGAIN, AlertReason::TryAgain};
inline constexpr PopupButton BUTTON_CONTINUE{AlertButton::Continue, L"btn_continue", IDS_BUTTON_CONTINUE,
                                             AlertReason::Continue};
inline constexpr PopupButton BUTTON_RETRY{AlertButton::Retry, L"btn_retry", IDS_BUTTON_RETRY, AlertReason::Retry};
inline constexpr PopupButton BUTTON_YES{AlertButton::Yes, L"btn_yes", IDS_BUTTON_YES, AlertReason::Yes};
inline constexpr PopupButton BUTTON_NO{AlertButton::No, L"btn_no", IDS_BUTTON_NO, AlertReason::No};

struct ButtonLayout
{
    std::span<const PopupButton> buttons;
    AlertButton closeAnswer; // what closing the window counts as; None when a button must be pressed
};

// The bag holds a layout or a default button one higher than its enumerator.
constexpr int StoredValue(auto enumerator)
{
    return static_cast<int>(enumerator) + 1;
}

// OK alone, which must be pressed, for a value that names no layout.
ButtonLayout FindButtonLayout(int storedLayout);

// Null for what is no button. Ids ignore case.
const PopupButton* FindButton(AlertButton code);
const PopupButton* FindButton(const wchar_t* id);
