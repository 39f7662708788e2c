#pragma once

#include <cf/Guid.h>

// The suite's consent plugin gsPwd.dll. Its window is modal on the calling thread.

enum class VaultixState : DWORD
{
    Consented = 1,
    NotAsked = 0xFFFFFFFF,
};

// Succeeds when the user consents. Without an owner the foreground window serves.
HRESULT LaunchVaultix(HMODULE module, HWND owner);

// Whether the caller may go on. The null id always needs consent.
bool ShowVaultixIfNeeded(VaultixState& state, HWND owner, const GUID& featureId = NULL_ID);
