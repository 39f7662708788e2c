#pragma once

#include <windows.h>

// The last digit is the severity. Threats are marked with a shield, and the prominent types fill their banner.
enum class AlertType : int
{
    Success = 0,
    Information = 1,
    Warning = 2,
    Critical = 3,

    ThreatResolved = 10,
    ThreatLow = 11,
    ThreatMedium = 12,
    ThreatHigh = 13,

    ProminentSuccess = 20,
    ProminentInformation = 21,
    ProminentWarning = 22,
    ProminentCritical = 23,
};

enum class AlertButtons : DWORD
{
    Ok = 0,
    CancelTryContinue = 1,
    OkCancel = 2,
    RetryCancel = 3,
    YesNo = 4,
    YesNoCancel = 5,
};

// Only Ok, Cancel, Yes and No equal the dialog results of Windows.
enum class AlertButton : DWORD
{
    None = 0,
    Ok = 1,
    Cancel = 2,
    TryAgain = 3,
    Continue = 4,
    Retry = 5,
    Yes = 6,
    No = 7,
};

// Why an IAlertCallback is called. Not in button-code order: hosts expect Retry before Continue.
enum class AlertReason : DWORD
{
    Ok = 0,
    Link = 1,
    TableLink = 2,
    Cancel = 3,
    TryAgain = 4,
    Retry = 5,
    Continue = 6,
    Yes = 7,
    No = 8,
};

// Where Display puts the window in the z-order. Any other value is the window to go behind.
inline constexpr INT_PTR ALERTPLACE_TOP = 0;
inline constexpr INT_PTR ALERTPLACE_BOTTOM = 1;
inline constexpr INT_PTR ALERTPLACE_TOPMOST = -1;
inline constexpr INT_PTR ALERTPLACE_NOTOPMOST = -2;
inline constexpr INT_PTR ALERTPLACE_RAISED = -3; // above the topmost windows once, without staying there

// What Reset forgets.
inline constexpr DWORD ALERTRESET_ITEMS = 1;
inline constexpr DWORD ALERTRESET_ACTIONS = 2;
inline constexpr DWORD ALERTRESET_PARENT = 4;

inline constexpr int ALERT_NO_ACTION = -1;
inline constexpr DWORD ALERT_MAX_ACTION_KIND = 5;
inline constexpr DWORD ALERT_DEFAULT_WIDTH = 450;
