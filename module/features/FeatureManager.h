#pragma once

#include "module/features/FeatureWrapper.h"

#include <span>
#include <vector>

// Loads suite features into wrappers, through the framework's manager, which it makes at first use.
// For one thread at a time.
class CFeatureManager
{
public:
    // Replaces what the wrapper held. HR_NOT_FOUND for a feature that is not installed.
    HRESULT LoadFeature(const GUID& featureId, CFeatureWrapper& wrapper) noexcept;

    // Appends a wrapper for each entry that the manager answers; one that cannot be read stays uninitialised.
    HRESULT LoadFeatures(std::span<const GUID> featureIds, std::vector<CFeatureWrapper>& wrappers) noexcept;

    HRESULT GetManager(Ref<cf::IFeatureManager>& out) noexcept;

private:
    Ref<cf::IFeatureManager> m_spManager;
};

HRESULT LoadFeatureById(const GUID& featureId, CFeatureWrapper& wrapper) noexcept;

// Waits some seconds for the feature service to be ready, unless `abort` is signalled first.
HRESULT PrepareFeatureManager(HANDLE abort) noexcept;

// Waits up to 30 seconds for the event while the thread's windows stay alive. HR_TIMEOUT after that, and E_ABORT
// when `abort` is signalled, even together with the event. Either handle may be null.
HRESULT WaitForHandlePumping(HANDLE abort, HANDLE event) noexcept;
