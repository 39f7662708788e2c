#pragma once

#include <windows.h>

// Shows a topic of the suite's help, and tells the user when it cannot. Lives for one call on a window's thread.
class CrvHelpLauncher
{
public:
    void LaunchHelp(const wchar_t* topic, HWND owner);
};

// Opens a web address through the help service.
bool OpenUrlWithLauncher(const wchar_t* address);
