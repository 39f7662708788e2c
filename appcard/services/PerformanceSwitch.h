#pragma once

#include <windows.h>

// Switches FEATURE_PerformanceMonitoring for the whole suite. The caller has obtained the user's consent.
HRESULT SwitchPerformanceMonitoring(bool on);
