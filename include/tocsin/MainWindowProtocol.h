#pragma once

#include <cf/Properties.h>

// How a command reaches the suite's main window process. The two templates take the Windows session's id.
inline constexpr const wchar_t* MAINWINDOW_CLASS = L"{FB1AA586-F105-4FDA-8BEF-D862FBD2125D}";
inline constexpr const wchar_t* MAINWINDOW_READY_EVENT = L"UI.IPC.Ready.{93102221-81C0-4c5c-8682-5BE4E92D8A1A}%d";
inline constexpr const wchar_t* MAINWINDOW_CHANNEL = L"{436E95FE-192E-469f-8F34-5038FBA89BF4}%d";

// For the command OBJID_AppCardDialog, the message's body is the request that ShowAppCard takes.
inline constexpr GUID STUBMSG_COMMAND = "{7558CD7E-89F0-4C84-BCDA-ED9713E0DF91}"_guid;

enum class LaunchMode : DWORD
{
    SingleAttempt = 0,
    Retry = 1,
    Install = 4,
};

inline constexpr Property<GUID> STUBKEY_COMMAND{0};
inline constexpr Property<GUID> STUBKEY_PARAMETER{2};
inline constexpr Property<LaunchMode> STUBKEY_LAUNCHMODE{5};
