#pragma once

#include <windows.h>

// S_OK when the suite allows modal cards. Otherwise a box has told the user why not, and the answer is S_FALSE.
HRESULT PassCardGate();
