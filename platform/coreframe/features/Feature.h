#pragma once

#include "Notifier.h"

#include <cf/Thread.h>

namespace cf::features
{
// One user's view of a feature, for any thread. It shows the store as of its last snapshot or own change, and its
// version grows whenever that differs. Its thread starts with the first callback or command.
class CFeature final : public CCountedObject<IFeature, IFeatureSnapshot>
{
public:
    CFeature(CFeatureStore store, FeatureData data) : m_store(std::move(store)), m_data(std::move(data)) {}

    HRESULT GetPropertyBag(IKeyValueCollection** out) override;
    HRESULT GetSettings(IKeyValueCollection** out) override;
    HRESULT GetValues(IKeyValueCollection** out) override;
    HRESULT SetSettings(IKeyValueCollection* changes) override { return Change(FeaturePart::Settings, changes); }
    HRESULT SetValues(IKeyValueCollection* changes) override { return Change(FeaturePart::Values, changes); }
    HRESULT GetCommandTarget(IFeatureCommandTarget** out) override;
    HRESULT RegisterCallback(IFeatureCallback* callback, DWORD* cookie) override;
    HRESULT UnregisterCallback(DWORD cookie) override;
    HRESULT RunCommand(const GUID& commandId, IKeyValueCollection* arguments, GUID* requestId) override;
    HRESULT GetSnapshot(IKeyValueCollection** out) override;

private:
    template <class Out, class Make>
    HRESULT HandOut(Out** out, Make make);

    HRESULT Change(FeaturePart part, IKeyValueCollection* changes);
    HRESULT EnsureNotifier();
    void Reload();
    CProperties PropertyBag() const;

    const CFeatureStore m_store;

    CCriticalSection m_lock;
    FeatureData m_data;
    uint64_t m_nVersion = 1;
    std::shared_ptr<CNotifier> m_spNotifier;
    CThread m_thread;
};
} // namespace cf::features
