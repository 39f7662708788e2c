#include "Feature.h"

#include "Commands.h"

namespace cf::features
{
template <class Out, class Make>
HRESULT CFeature::HandOut(Out** out, Make make)
{
    return Guarded([&] {
        RETURN_HR_IF(E_POINTER, !out);
        const CSyncLock lock(m_lock);
        make().CopyTo(out);
        return S_OK;
    });
}

HRESULT CFeature::GetPropertyBag(IKeyValueCollection** out)
{
    return HandOut(out, [&] { return PropertyBag(); });
}

HRESULT CFeature::GetSettings(IKeyValueCollection** out)
{
    return HandOut(out, [&] { return ToCollection(m_data.settings); });
}

HRESULT CFeature::GetValues(IKeyValueCollection** out)
{
    return HandOut(out, [&] { return ToCollection(m_data.values); });
}

HRESULT CFeature::GetCommandTarget(IFeatureCommandTarget** out)
{
    return HandOut(out, [&] { return MakeObject<CCommandTarget>(m_store.Feature()); });
}

HRESULT CFeature::GetSnapshot(IKeyValueCollection** out)
{
    return HandOut(out, [&] {
        Reload();
        const auto snapshot = CProperties::Create();
        snapshot.Set(FEATURESNAPSHOT_DATA, PropertyBag().Collection());
        return snapshot;
    });
}

HRESULT CFeature::Change(FeaturePart part, IKeyValueCollection* changes)
{
    return Guarded([&] {
        const CSyncLock lock(m_lock);
        RETURN_IF_FAILED(m_store.Write(part, changes));
        Reload();
        return S_OK;
    });
}

HRESULT CFeature::RegisterCallback(IFeatureCallback* callback, DWORD* cookie)
{
    return Guarded([&] {
        RETURN_HR_IF(E_POINTER, !callback || !cookie);
        const CSyncLock lock(m_lock);
        RETURN_IF_FAILED(EnsureNotifier());
        *cookie = m_spNotifier->Register(callback);
        return S_OK;
    });
}

HRESULT CFeature::UnregisterCallback(DWORD cookie)
{
    CSyncLock lock(m_lock);
    const auto notifier = m_spNotifier;
    lock.Unlock();
    return notifier && notifier->Unregister(cookie) ? S_OK : HR_NOT_FOUND;
}

HRESULT CFeature::RunCommand(const GUID& commandId, IKeyValueCollection* arguments, GUID* requestId)
{
    return Guarded([&] {
        RETURN_HR_IF(E_POINTER, !requestId);
        RETURN_HR_IF(E_INVALIDARG, commandId != FEATURECOMMAND_ASYNC && commandId != FEATURECOMMAND_SYNC);

        const CSyncLock lock(m_lock);
        RETURN_IF_FAILED(EnsureNotifier());
        *requestId = NewGuid();
        m_spNotifier->Request(*requestId, arguments);
        return S_OK;
    });
}

HRESULT CFeature::EnsureNotifier()
{
    if (!m_spNotifier)
        m_spNotifier = std::make_shared<CNotifier>(m_store);
    if (m_thread.IsRunning())
        return S_OK;
    return m_thread.Start([notifier = m_spNotifier](const CEvent& stop) { notifier->Serve(stop); });
}

void CFeature::Reload()
{
    if (const FeatureData before = std::exchange(m_data, m_store.Read()); before != m_data)
        ++m_nVersion;
}

CProperties CFeature::PropertyBag() const
{
    const auto bag = CProperties::Create();
    bag.Set(FEATUREBAG_ID, m_store.Feature().id);
    bag.Set(FEATUREBAG_NAME, CreateStringValue(m_store.Feature().name));
    bag.Set(FEATUREBAG_STATE, m_data.state);
    bag.Set(FEATUREBAG_VERSION, m_nVersion);
    return bag;
}
} // namespace cf::features
