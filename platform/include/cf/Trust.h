#pragma once

#include <cf/Object.h>

// The trust library cfVrTrst.dll.
namespace cf
{
inline constexpr GUID OBJID_TrustVerifier = "{17C9B88B-8B72-4F4E-AC70-DE0BDF8AC9FB}"_guid;

inline constexpr int TRUST_INITIALIZED = 1;
inline constexpr int TRUST_LEVEL_MODULE = 3;

enum class TrustVerdict : int
{
    Installed = 1,
    Signed = 2,
    Untrusted = 3,
};

struct ITrustObject : IObject
{
    static constexpr GUID ID = OBJID_TrustVerifier;

    // Whether a signature may be judged from what is cached, without asking the network.
    virtual int InitializeObject(bool offline) = 0;
};

// Its interface id names the same object too.
struct ITrustVerifier : IObject
{
    static constexpr GUID ID = "{D8F30E00-8F44-44FE-986F-F9BCBDF19F6B}"_guid;

    // Whether a file counts as trusted for lying inside the installation folder.
    virtual int Initialize(bool trustInstallation) = 0;
    virtual bool IsVerificationEnabled() = 0;
    virtual TrustVerdict Verify(const wchar_t* path, int level) = 0;
};
} // namespace cf
