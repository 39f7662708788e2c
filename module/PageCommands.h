#pragma once

#include <crv/HtmlPage.h>

// A test harness drives an alert's page with a text of commands, and hears back through its command window.

// Posts RWM_RUNPAGECOMMANDS with the alert's window and a number of its page's.
void TellCommandWindow(HWND commandWindow, HWND window, int number) noexcept;

// Starts the commands and tells how many there are. Nothing runs without a command window.
void RunPageCommands(IHtmlPage* page, const CStringW& commands, HWND window, HWND commandWindow);
