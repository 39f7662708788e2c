#include "module/features/FeatureManager.h"

#include "module/SuiteObjects.h"

namespace
{
constexpr GUID FEATURE_SERVICE_ID = "{68D209E3-17EC-4CE6-AADD-EF5497B3C45A}"_guid;
constexpr DWORD PREPARE_TIMEOUT_MS = 10'000;
constexpr DWORD COMMAND_TIMEOUT_MS = 30'000;
} // namespace

HRESULT CFeatureManager::GetManager(Ref<cf::IFeatureManager>& out) noexcept
{
    if (!m_spManager)
        RETURN_IF_FAILED(CreateFrameworkObject(cf::IFeatureManager::ID, m_spManager));
    out = m_spManager;
    return S_OK;
}

HRESULT CFeatureManager::LoadFeature(const GUID& featureId, CFeatureWrapper& wrapper) noexcept
{
    Ref<cf::IFeatureManager> manager;
    RETURN_IF_FAILED(GetManager(manager));
    wrapper.Uninitialize();

    Ref<cf::IFeature> feature;
    RETURN_IF_FAILED(manager->GetFeature(featureId, &feature));
    return wrapper.Initialize(feature.Get(), manager.Get());
}

HRESULT CFeatureManager::LoadFeatures(std::span<const GUID> featureIds, std::vector<CFeatureWrapper>& wrappers) noexcept
{
    Ref<cf::IFeatureManager> manager;
    RETURN_IF_FAILED(GetManager(manager));

    CProperties features;
    RETURN_IF_FAILED(manager->GetFeatures(featureIds.data(), static_cast<DWORD>(featureIds.size()), features.Put()));
    return Guarded([&] {
        for (const DWORD key : features.Keys())
            wrappers.emplace_back().Initialize(features.Get(Property<Ref<cf::IFeature>>{key}).Get(), manager.Get());
        return S_OK;
    });
}

HRESULT LoadFeatureById(const GUID& featureId, CFeatureWrapper& wrapper) noexcept
{
    return CFeatureManager().LoadFeature(featureId, wrapper);
}

HRESULT PrepareFeatureManager(HANDLE abort) noexcept
{
    Ref<cf::IFeatureManager> manager;
    RETURN_IF_FAILED(CFeatureManager().GetManager(manager));

    Ref<cf::IObject> service;
    RETURN_IF_FAILED(manager->Prepare(abort, PREPARE_TIMEOUT_MS, FEATURE_SERVICE_ID, &service));
    return S_OK;
}

HRESULT WaitForHandlePumping(HANDLE abort, HANDLE event) noexcept
{
    const HANDLE both[] = {abort, event};
    const std::span handles(both + (abort ? 0 : 1), both + (event ? 2 : 1));

    const DWORD outcome = cf::CWaiter::Wait(handles, COMMAND_TIMEOUT_MS);
    RETURN_HR_IF(HR_TIMEOUT, outcome == WAIT_TIMEOUT);
    RETURN_LAST_ERROR_IF(outcome == WAIT_FAILED);
    RETURN_HR_IF(E_UNEXPECTED, outcome >= handles.size());

    const bool isAborted = abort && (handles[outcome] == abort || WaitForSingleObject(abort, 0) == WAIT_OBJECT_0);
    return isAborted ? E_ABORT : S_OK;
}
