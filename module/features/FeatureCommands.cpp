#include "module/features/FeatureData.h"
#include "module/features/FeatureManager.h"

namespace
{
constexpr DWORD FEATURE_COMMAND_NUMBER = 2;
} // namespace

HRESULT CFeatureWrapper::GetCommandTarget(Ref<cf::IFeatureCommandTarget>& out)
{
    const cf::CSyncLock lock(m_lock);
    RETURN_HR_IF(E_POINTER, !m_spData);
    RETURN_IF_FAILED(m_spData->feature->GetCommandTarget(&out));
    return out ? S_OK : E_POINTER;
}

HRESULT CFeatureWrapper::IsCommandAvailable(bool& available) noexcept
{
    available = false;
    Ref<cf::IFeatureCommandTarget> target;
    RETURN_IF_FAILED(GetCommandTarget(target));

    bool answer = false;
    RETURN_IF_FAILED(target->IsCommandAvailable(FEATURE_COMMAND_NUMBER, &answer));
    available = answer;
    return S_OK;
}

HRESULT CFeatureWrapper::ExecuteCommand(const CProperties& arguments) noexcept
{
    Ref<cf::IFeatureCommandTarget> target;
    RETURN_IF_FAILED(GetCommandTarget(target));

    Ref<cf::IObject> result;
    return TraceIfFailed(target->ExecuteCommand(FEATURE_COMMAND_NUMBER, arguments.Collection(), &result));
}

HRESULT CFeatureWrapper::GetCommandSink(Ref<cf::IFeature>& feature, Ref<CFeatureEventSink>& sink)
{
    const cf::CSyncLock lock(m_lock);
    RETURN_HR_IF(E_POINTER, !m_spData);
    if (!m_spData->sink)
    {
        auto created = MakeObject<CFeatureEventSink>();
        RETURN_IF_FAILED(Register(created.Get(), m_spData->sinkCookie));
        m_spData->sink = std::move(created);
    }

    feature = m_spData->feature;
    sink = m_spData->sink;
    return S_OK;
}

HRESULT CFeatureWrapper::RunCommandAsync(const CProperties& arguments, FeatureCallback completion) noexcept
{
    return Guarded([&] {
        Ref<cf::IFeature> feature;
        Ref<CFeatureEventSink> sink;
        RETURN_IF_FAILED(GetCommandSink(feature, sink));

        const auto request = sink->Add(std::move(completion));
        const HRESULT result = feature->RunCommand(FEATURECOMMAND_ASYNC, arguments.Collection(), &request->requestId);
        if (SUCCEEDED(result))
            return S_OK;

        sink->Remove(request);
        return TraceIfFailed(result);
    });
}

HRESULT CFeatureWrapper::RunCommand(const CProperties& arguments, HANDLE abort, Ref<cf::IObject>& result) noexcept
{
    return Guarded([&] {
        Ref<cf::IFeature> feature;
        Ref<CFeatureEventSink> sink;
        RETURN_IF_FAILED(GetCommandSink(feature, sink));

        HRESULT status = E_FAIL;
        const auto request = sink->Add([&](const GUID&, const CProperties& data, cf::IObject* answer) {
            result = answer;
            status = data.Get(FEATUREDATA_STATUS).value_or(E_FAIL);
            return S_OK;
        });
        const ScopeExit keepCompletionInsideThisCall([&] { sink->Remove(request); });

        RETURN_IF_FAILED(feature->RunCommand(FEATURECOMMAND_SYNC, arguments.Collection(), &request->requestId));
        RETURN_IF_FAILED(WaitForHandlePumping(abort, request->completed.Handle()));
        return status;
    });
}

void CFeatureWrapper::ResetChangeEvent() noexcept
{
    cf::CSyncLock lock(m_lock);
    if (!m_spData || !m_spData->sink)
        return;

    const Ref<cf::IFeature> feature = m_spData->feature;
    const Ref<CFeatureEventSink> sink = std::move(m_spData->sink);
    const DWORD cookie = m_spData->sinkCookie;
    std::erase(m_spData->cookies, cookie);

    // Unregistering waits for a running completion, which may be calling this wrapper.
    lock.Unlock();
    TraceIfFailed(feature->UnregisterCallback(cookie));
}
