#include "module/features/FeatureData.h"

#include <cf/ErrorReport.h>

namespace
{
constexpr HRESULT HR_NO_CALLBACK_ACTIVE = Win32Result(614);
constexpr DWORD SWITCH_SETTING = 0;

// Hands a feature's notifications to a function.
class CFeatureCallback final : public CCountedObject<cf::IFeatureCallback>
{
public:
    explicit CFeatureCallback(FeatureCallback function) noexcept : m_function(std::move(function)) {}

    HRESULT OnFeatureNotification(const GUID& featureId, cf::IKeyValueCollection* data, cf::IObject* result) override
    {
        RETURN_HR_IF(HR_NO_CALLBACK_ACTIVE, !m_function);
        return Guarded([&] { return m_function(featureId, data, result); });
    }

private:
    const FeatureCallback m_function;
};

HRESULT ReadCurrentVersion(const Ref<cf::IFeature>& feature, uint64_t& version)
{
    const auto source = feature.As<cf::IFeatureSnapshot>();
    RETURN_HR_IF(E_NOINTERFACE, !source);

    CProperties snapshot;
    RETURN_IF_FAILED(source->GetSnapshot(snapshot.Put()));
    return GetCollectionValue(snapshot.Get(FEATURESNAPSHOT_DATA), FEATUREBAG_VERSION, version);
}
} // namespace

// The bag comes first: a change in between then leaves an older version, and is read at the next refresh.
HRESULT CFeatureWrapper::Data::ReadCollections()
{
    RETURN_IF_FAILED(feature->GetPropertyBag(bag.Put()));
    RETURN_IF_FAILED(feature->GetValues(values.Put()));
    RETURN_IF_FAILED(feature->GetSettings(settings.Put()));
    return GetCollectionValue(bag, FEATUREBAG_VERSION, version);
}

HRESULT CFeatureWrapper::Data::ReadIdentity()
{
    Ref<cf::IValueObject> nameValue;
    RETURN_IF_FAILED(GetCollectionValue(bag, FEATUREBAG_NAME, nameValue));
    name = nameValue->GetText();
    return GetCollectionValue(bag, FEATUREBAG_ID, id);
}

CFeatureWrapper::CFeatureWrapper() noexcept = default;

CFeatureWrapper::CFeatureWrapper(CFeatureWrapper&& other) noexcept : m_spData(other.TakeData()) {}

CFeatureWrapper::~CFeatureWrapper()
{
    Uninitialize();
}

HRESULT CFeatureWrapper::Initialize(cf::IFeature* feature, cf::IFeatureManager* manager) noexcept
{
    const cf::CSyncLock lock(m_lock);
    RETURN_HR_IF(Win32Result(ERROR_ALREADY_INITIALIZED), m_spData);
    RETURN_HR_IF(E_INVALIDARG, !feature);

    return Guarded([&] {
        auto data = std::make_unique<Data>(Data{.manager = manager, .feature = feature});
        RETURN_IF_FAILED(data->ReadCollections());
        RETURN_IF_FAILED(data->ReadIdentity());
        m_spData = std::move(data);
        return S_OK;
    });
}

void CFeatureWrapper::Uninitialize() noexcept
{
    if (const auto data = TakeData())
    {
        for (const DWORD cookie : data->cookies)
            TraceIfFailed(data->feature->UnregisterCallback(cookie));
    }
}

void CFeatureWrapper::MoveFrom(CFeatureWrapper& other) noexcept
{
    if (&other == this)
        return TraceError(L"A feature is moved onto itself");

    Uninitialize();
    auto data = other.TakeData();
    const cf::CSyncLock lock(m_lock);
    m_spData = std::move(data);
}

std::unique_ptr<CFeatureWrapper::Data> CFeatureWrapper::TakeData() noexcept
{
    const cf::CSyncLock lock(m_lock);
    return std::move(m_spData);
}

bool CFeatureWrapper::IsInitialized() const noexcept
{
    const cf::CSyncLock lock(m_lock);
    return m_spData != nullptr;
}

GUID CFeatureWrapper::GetId() const noexcept
{
    const cf::CSyncLock lock(m_lock);
    return m_spData ? m_spData->id : NULL_ID;
}

CStringW CFeatureWrapper::GetName() const
{
    const cf::CSyncLock lock(m_lock);
    return m_spData ? m_spData->name : CStringW();
}

DWORD CFeatureWrapper::GetState() noexcept
{
    CProperties bag;
    GetCollection(&Data::bag, bag);
    return bag.Get(FEATUREBAG_STATE).value_or(FEATURESTATE_UNAVAILABLE);
}

HRESULT CFeatureWrapper::GetSettings(CProperties& out) noexcept
{
    return GetCollection(&Data::settings, out);
}

HRESULT CFeatureWrapper::GetValues(CProperties& out) noexcept
{
    return GetCollection(&Data::values, out);
}

HRESULT CFeatureWrapper::GetCollection(CProperties Data::* collection, CProperties& out) noexcept
{
    const cf::CSyncLock lock(m_lock);
    RETURN_IF_FAILED(Refresh());
    out = (*m_spData).*collection;
    return out ? S_OK : E_POINTER;
}

HRESULT CFeatureWrapper::Refresh()
{
    RETURN_HR_IF(E_POINTER, !m_spData);
    uint64_t current = 0;
    RETURN_IF_FAILED(ReadCurrentVersion(m_spData->feature, current));
    if (current <= m_spData->version)
        return S_OK;

    TraceInfo(L"%s has gone from version %I64u to %I64u", m_spData->name, m_spData->version, current);
    return m_spData->ReadCollections();
}

HRESULT CFeatureWrapper::RegisterChangeCallback(FeatureCallback callback) noexcept
{
    const cf::CSyncLock lock(m_lock);
    RETURN_HR_IF(E_POINTER, !m_spData);
    if (!m_spData->manager)
        return ReportIfFailed(E_POINTER);

    DWORD cookie = 0;
    return Guarded([&] { return Register(MakeObject<CFeatureCallback>(std::move(callback)).Get(), cookie); });
}

HRESULT CFeatureWrapper::Register(cf::IFeatureCallback* callback, DWORD& cookie)
{
    // Room first, so that no registration can be left without its cookie.
    m_spData->cookies.reserve(m_spData->cookies.size() + 1);
    RETURN_IF_FAILED(m_spData->feature->RegisterCallback(callback, &cookie));
    m_spData->cookies.push_back(cookie);
    return S_OK;
}

bool IsFeatureDataFlagged(const CProperties& data)
{
    if (!data.GetOrDefault(FEATUREDATA_SETTINGSCHANGED))
        return false;

    const auto changedKeys = data.Get(FEATUREDATA_CHANGEDKEYS);
    return !changedKeys || std::ranges::any_of(cf::ItemsOf<cf::IValueObject>(changedKeys.Get()), [](const auto& item) {
        DWORD key = 0;
        return item->GetUInt32(&key) && key == SWITCH_SETTING;
    });
}
