#pragma once

#include <windows.h>

// The library's own key of the settings store. Each value starts as its default.
struct CLibrarySettings
{
    // Creates the key when it is absent. A missing value is no failure; a key that cannot be had gives E_POINTER.
    HRESULT Load() noexcept;

    DWORD immersiveInterval = 300'000; // milliseconds
};
