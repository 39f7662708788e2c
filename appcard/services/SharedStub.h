#pragma once

#include <cf/Properties.h>

// Asks the session's main window process to show a card with a copy of these data. Window messages are dispatched
// while it waits for that process, which may take minutes; once `abort` is signalled it gives up with S_FALSE.
HRESULT LaunchAppCardInMainWindow(const CProperties& card, HANDLE abort);

// The same for any command. The arguments, which may be absent, gain the command's keys, and `command` becomes
// what was really sent.
HRESULT LaunchUiCommand(GUID& command, const CProperties& arguments, HANDLE abort);
