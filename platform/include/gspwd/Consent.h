#pragma once

#include <cf/Object.h>

inline constexpr const wchar_t* CONSENT_PLUGIN_FILE = L"gsPwd.dll";
inline constexpr GUID OBJID_PwdFeaturePolicy = "{10F6D99B-71C1-46D6-9325-63E413FAE5DD}"_guid;

inline constexpr DWORD PWDLAUNCH_CONSENT = 1;

// The consent plugin. Its interface id is its object id too.
struct IPwdPlugin : cf::IObject
{
    static constexpr GUID ID = "{B3B08EED-DBBD-44E7-8162-368B84E03900}"_guid;

    // Asks the user, modally on the calling thread. A refusal is a failure.
    virtual HRESULT Launch(HMODULE caller, HWND owner, DWORD mode) = 0;

    // Whether the user may manage the suite.
    virtual bool Query() = 0;
};

struct IPwdFeaturePolicy : cf::IObject
{
    static constexpr GUID ID = "{86B345BA-1D8C-47EC-809D-8AB05F01D596}"_guid;

    virtual HRESULT QueryFeature(bool* needsConsent, const GUID& featureId) = 0;
};
