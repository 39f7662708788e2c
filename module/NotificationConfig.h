#pragma once

#include <atlstr.h>

#include <optional>

// The numbered values of FEATURE_NotificationConfig.
enum class NotificationSetting : DWORD
{
    NotificationFloor = 16, // the lowest priority that notifications and toasts still show
    PopupFloor = 17,        // the same for popup alerts and cards
    UseToasts = 41,         // 1 sends notifications as toasts
};

// Reads the feature afresh on every call. A failure leaves `value` alone; HR_NOT_FOUND when it is not configured.
HRESULT GetFeatureProperty(NotificationSetting setting, DWORD* value) noexcept;

// The priority rule. An alert without a priority is never refused, nor is any when the floor cannot be read.
bool IsBelowPriorityFloor(NotificationSetting floor, std::optional<DWORD> priority) noexcept;

// The application user model id under which toasts are sent. E_FAIL when there is none.
HRESULT ExpandAppId(CStringW& out) noexcept;
