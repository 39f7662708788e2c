#pragma once

#include <windows.h>

#include <vector>

// The HTML engine's visible windows, of all processes, topmost first.
std::vector<HWND> VisiblePageWindows();
