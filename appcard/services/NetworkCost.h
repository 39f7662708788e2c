#pragma once

#include <windows.h>

enum class NetworkCost : DWORD
{
    Unrestricted = 1,
    NoTraffic = 3,
};

// Unrestricted also after a failure, and where FEATURE_NetworkCost is not installed.
HRESULT GetFeatureState(NetworkCost& cost);

// Whether the user has asked the suite to keep off this network.
bool IsTrafficHeld();
