#pragma once

#include "module/SuiteObjects.h"

#include <gspwd/Consent.h>

inline constexpr SuiteLibrary LIBRARY_CONSENT{SuiteFolder::Install, CONSENT_PLUGIN_FILE};

OBJRESULT CreateVaultixObject(Ref<IPwdPlugin>& out) noexcept;

// The consent plugin's answer to whether this user may act as an administrator. False when it cannot be asked.
bool IsVaultixAvailable() noexcept;
