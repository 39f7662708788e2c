#include "ObjectCreators.h"
#include "alerts/toast/NotificationTimeoutThread.h"
#include "module/Desktop.h"
#include "module/NotificationConfig.h"
#include "module/SuiteObjects.h"
#include "module/features/FeatureManager.h"
#include "tocsin/AlertOptions.h"

namespace
{
// In the settings of FEATURE_ToastSessions: a switch under the id of each Windows session.
constexpr CollectionProperty TOASTSESSIONS_SWITCHES{0};

// The toast object. For one thread at a time: the thread that repeats its toasts has a second object to itself.
class CMetroNotificationImpl final
    : public CCountedObject<IMetroNotificationSink, IMetroNotification, IMetroNotificationProperties>
{
public:
    // An object that lacks something is made all the same, and fails when it is to show a toast. Both are looked up
    // whatever the first gives, so that the toast's failure names what is missing.
    OBJRESULT FinalConstruct() override
    {
        const bool hasSessions = SUCCEEDED(TraceIfFailed(LoadFeatureById(FEATURE_ToastSessions, m_sessions)));
        const bool hasApplicationId = SUCCEEDED(ExpandAppId(m_sApplicationId));
        return hasSessions && hasApplicationId ? OBJ_OK : S_FALSE;
    }

    HRESULT SetSink(cf::IObject* object) override
    {
        RETURN_HR_IF(E_POINTER, !object);
        m_spSink = object;
        return S_OK;
    }

    void SetParam(uint64_t parameter) override { m_nParameter = parameter; }

    HRESULT ShowToast(DWORD id) override
    {
        return Guarded([&] {
            RETURN_HR_IF_EXPECTED(E_ACCESSDENIED, IsRefused());
            RETURN_HR_IF(E_FAIL, m_sApplicationId.IsEmpty());
            RETURN_IF_FAILED_EXPECTED(CheckSession());

            RETURN_IF_FAILED(CreateFrameworkObject(IToastSender::ID, m_spSender));
            CStringW applicationId;
            RETURN_IF_FAILED(ExpandAppId(applicationId));
            m_spSender->SetParam(m_nParameter);
            return MapFrameworkResult(m_spSender->Show(id, applicationId));
        });
    }

    HRESULT NotifyImmersive(DWORD id, bool add) override
    {
        return Guarded([&] {
            RETURN_HR_IF_EXPECTED(E_ACCESSDENIED, IsRefused());
            RETURN_IF_FAILED(m_repeater.Initialize());
            m_repeater.UpdateCount(id, add, m_nParameter);

            const HRESULT started = m_repeater.EnsureRunning();
            RETURN_IF_FAILED_EXPECTED(started);
            return add && started == S_FALSE ? ShowToast(id) : S_OK;
        });
    }

    bool SetProperty(DWORD id, DWORD value) override
    {
        Guarded([&] { m_properties[id] = value; });
        return true;
    }

    bool GetProperty(DWORD id, DWORD* value) override
    {
        if (const auto stored = Find(id); stored && value)
            *value = *stored;
        return true;
    }

private:
    std::optional<DWORD> Find(DWORD id) const noexcept
    {
        const auto entry = m_properties.find(id);
        return entry == m_properties.end() ? std::nullopt : std::optional(entry->second);
    }

    bool IsRefused() const noexcept
    {
        return IsBelowPriorityFloor(NotificationSetting::NotificationFloor, Find(ALERTOPT_PRIORITY.id));
    }

    HRESULT CheckSession()
    {
        Ref<cf::IKeyValueCollection> switches;
        RETURN_HR_IF(E_ACCESSDENIED, FAILED(m_sessions.GetSetting(TOASTSESSIONS_SWITCHES, switches)));
        return CProperties(switches).GetOrDefault(Property<bool>{GetCurrentSessionId()}) ? S_OK : E_ABORT;
    }

    std::map<DWORD, DWORD> m_properties;
    uint64_t m_nParameter = 0;
    CStringW m_sApplicationId;
    CFeatureWrapper m_sessions;
    Ref<IToastSender> m_spSender;
    Ref<cf::IObject> m_spSink;
    CNotificationTimeoutThread m_repeater;
};
} // namespace

OBJRESULT CreateMetroNotificationObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CMetroNotificationImpl>(iid, out, manager);
}
