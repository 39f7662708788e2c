#pragma once

#include "module/Collections.h"

#include <cf/Features.h>
#include <cf/Sync.h>

#include <functional>
#include <memory>

// Runs on a thread of the feature service, outside every lock. `result` is a finished command's answer, else null.
using FeatureCallback = std::function<HRESULT(const GUID& featureId, const CProperties& data, cf::IObject* result)>;

class CFeatureEventSink;

// A handle to one suite feature, for any thread; CFeatureManager loads it. It caches the feature's collections and
// reads them again when the feature's version has grown. Until it is loaded its operations give E_POINTER.
class CFeatureWrapper
{
public:
    CFeatureWrapper() noexcept;
    CFeatureWrapper(CFeatureWrapper&& other) noexcept;
    ~CFeatureWrapper();

    HRESULT Initialize(cf::IFeature* feature, cf::IFeatureManager* manager) noexcept;

    // Waits for callbacks that are running on other threads: hold no lock that they take.
    void Uninitialize() noexcept;
    void MoveFrom(CFeatureWrapper& other) noexcept;

    bool IsInitialized() const noexcept;
    GUID GetId() const noexcept;
    CStringW GetName() const;

    // FEATURESTATE_UNAVAILABLE when it cannot be read.
    DWORD GetState() noexcept;
    HRESULT GetSettings(CProperties& out) noexcept;
    HRESULT GetValues(CProperties& out) noexcept;

    // A failure leaves `out` as it was.
    template <class T>
    HRESULT GetSetting(Property<T> key, T& out)
    {
        CProperties settings;
        const HRESULT result = GetSettings(settings);
        return FAILED(result) ? result : GetCollectionValue(settings, key, out);
    }

    // The feature's numbered command, which runs on the calling thread.
    HRESULT IsCommandAvailable(bool& available) noexcept;
    HRESULT ExecuteCommand(const CProperties& arguments) noexcept;

    // Lasts until the wrapper is uninitialised.
    HRESULT RegisterChangeCallback(FeatureCallback callback) noexcept;

    HRESULT RunCommandAsync(const CProperties& arguments, FeatureCallback completion) noexcept;

    // Waits as WaitForHandlePumping does, and answers with the command's status.
    HRESULT RunCommand(const CProperties& arguments, HANDLE abort, Ref<cf::IObject>& result) noexcept;

    // Gives up the commands that are under way: no completion runs after this has returned.
    void ResetChangeEvent() noexcept;

private:
    struct Data;

    std::unique_ptr<Data> TakeData() noexcept;
    HRESULT Refresh();
    HRESULT GetCollection(CProperties Data::* collection, CProperties& out) noexcept;
    HRESULT GetCommandTarget(Ref<cf::IFeatureCommandTarget>& out);
    HRESULT GetCommandSink(Ref<cf::IFeature>& feature, Ref<CFeatureEventSink>& sink);
    HRESULT Register(cf::IFeatureCallback* callback, DWORD& cookie);

    cf::CCriticalSection m_lock;
    std::unique_ptr<Data> m_spData;
};

// Whether the data of a change notification says that setting 0, the feature's switch, may have changed.
bool IsFeatureDataFlagged(const CProperties& data);
