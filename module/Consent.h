#pragma once

#include "module/SuiteObjects.h"

#include <gspwd/Consent.h>

inline constexpr SuiteLibrary LIBRARY_CONSENT{SuiteFolder::Install, CONSENT_PLUGIN_FILE};

OBJRESULT CreateVaultixObject(Ref<IPwdPlugin>& out) noexcept;

// Whether the user may manage the suite, as the consent plugin sees it. False when it cannot be asked.
bool IsVaultixAvailable() noexcept;
