#include "alerts/popup/PopupButtons.h"

#include <algorithm>

namespace
{
constexpr PopupButton ALL_BUTTONS[] = {BUTTON_OK,    BUTTON_CANCEL, BUTTON_TRY, BUTTON_CONTINUE,
                                       BUTTON_RETRY, BUTTON_YES,    BUTTON_NO};

constexpr PopupButton OK[] = {BUTTON_OK};
constexpr PopupButton CANCEL_TRY_CONTINUE[] = {BUTTON_CANCEL, BUTTON_TRY, BUTTON_CONTINUE};
constexpr PopupButton OK_CANCEL[] = {BUTTON_OK, BUTTON_CANCEL};
constexpr PopupButton RETRY_CANCEL[] = {BUTTON_RETRY, BUTTON_CANCEL};
constexpr PopupButton YES_NO[] = {BUTTON_YES, BUTTON_NO};
constexpr PopupButton YES_NO_CANCEL[] = {BUTTON_YES, BUTTON_NO, BUTTON_CANCEL};

constexpr std::pair<AlertButtons, ButtonLayout> LAYOUTS[] = {
    {AlertButtons::Ok, {OK, AlertButton::Ok}},
    {AlertButtons::CancelTryContinue, {CANCEL_TRY_CONTINUE, AlertButton::Cancel}},
    {AlertButtons::OkCancel, {OK_CANCEL, AlertButton::Cancel}},
    {AlertButtons::RetryCancel, {RETRY_CANCEL, AlertButton::Cancel}},
    {AlertButtons::YesNo, {YES_NO, AlertButton::None}},
    {AlertButtons::YesNoCancel, {YES_NO_CANCEL, AlertButton::Cancel}},
};

const PopupButton* FindButtonIf(auto matches)
{
    const auto found = std::find_if(std::begin(ALL_BUTTONS), std::end(ALL_BUTTONS), matches);
    return found == std::end(ALL_BUTTONS) ? nullptr : found;
}
} // namespace

ButtonLayout FindButtonLayout(int storedLayout)
{
    for (const auto& [name, layout] : LAYOUTS)
    {
        if (StoredValue(name) == storedLayout)
            return layout;
    }
    return {OK, AlertButton::None};
}

const PopupButton* FindButton(AlertButton code)
{
    return FindButtonIf([&](const PopupButton& button) { return button.code == code; });
}

const PopupButton* FindButton(const wchar_t* id)
{
    return FindButtonIf([&](const PopupButton& button) { return _wcsicmp(button.id, id) == 0; });
}
