#pragma once

#include "CertChain.h"

#include <optional>

enum class PinSource : DWORD
{
    HostList,
    BeforeSending,
    SecureFailure,
    Redirect,
};

enum class PinCategory : DWORD
{
    Pinned,
    UnreadableSettings,
    NoCertificate,
    NotPinned,
    NotPinnedPrivateRoot,
    PinnedPrivateRoot,
    WalkFailed,
    RedirectNotPinned,
};

struct PinOutcome
{
    PinCategory category = PinCategory::Pinned;
    HRESULT result = S_OK;
};

// One pinning check: why it ran, and as much as it found out. The reports are made from this.
struct PinCheck
{
    PinSource source = PinSource::HostList;
    DWORD secureFailureFlags = 0;
    CStringW serverIp;
    CStringW connectionHost;

    std::optional<PinPolicy> policy;
    CCertChainAnalysis chain;
    PinOutcome outcome;
};
