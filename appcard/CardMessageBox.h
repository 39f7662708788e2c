#pragma once

#include "module/Markup.h"

// Modal on the calling thread. Answers as MessageBox does, or 0 when no box could be shown.
int ShowCardMessageBox(HWND owner, const Markup& text, const CStringW& caption, UINT headingId);

// A box without an owner, under the cards' general caption and heading.
void ShowCardFailureBox(const Markup& text);

void ShowNotAdminBox(const CStringW& caption);

// Whether the user may switch performance monitoring on; whoever is no administrator is first told so.
bool ConfirmMonitoringSwitch(HWND owner, const CStringW& caption);
