#pragma once

#include <cf/Handle.h>

#include <atlstr.h>

#include <optional>

// Decides what the calling thread's user may be shown of a threat. It asks the consent plugin and takes the
// user's token once, however many items there are, so it belongs to one thread and one build.
class CReadAccess
{
public:
    // Fails when descriptors have to be checked and there is no token to check them with.
    HRESULT Prepare();

    // What has no security descriptor is readable. One that cannot be checked, for whatever reason, denies.
    bool MayRead(const std::optional<CStringW>& sddl);

private:
    std::optional<HRESULT> m_prepared;
    bool m_bSeesEverything = false;
    UniqueHandle m_hToken;
};
