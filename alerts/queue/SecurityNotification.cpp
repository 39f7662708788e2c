#include "alerts/queue/SecurityNotification.h"

#include "SafeStringLoader.h"
#include "module/SuiteObjects.h"
#include "module/features/FeatureManager.h"
#include "strings/QueueStrings.h"
#include "tocsin/NotifyBridge.h"
#include "tocsin/ObjectIds.h"

namespace
{
constexpr DWORD SUMMARY_TIMEOUT_MS = 10'000;
constexpr Property<uint64_t> COMMANDARG_PARENTWINDOW{0};

HRESULT ShowNotificationHistory()
{
    CFeatureWrapper configuration;
    RETURN_IF_FAILED(LoadFeatureById(FEATURE_NotificationConfig, configuration));

    bool isAvailable = false;
    RETURN_IF_FAILED(configuration.IsCommandAvailable(isAvailable));
    RETURN_HR_IF_EXPECTED(S_FALSE, !isAvailable);

    const CProperties arguments = CProperties::Create();
    arguments.Set(COMMANDARG_PARENTWINDOW, HandleToULong(GetDesktopWindow()));
    return TraceIfFailed(configuration.ExecuteCommand(arguments));
}

class CSecurityNotificationCallback final : public CCountedObject<INotifyCallback>
{
public:
    bool OnNotifyAction(DWORD, DWORD resultCode, INotifyBridge* bridge) override
    {
        // As the only callback it hears of the close button too, which must open nothing.
        if (resultCode != NOTIFYRESULT_HELPLINK)
            return true;

        const HRESULT result = Guarded(ShowNotificationHistory);
        if (bridge)
            bridge->Close();
        return SUCCEEDED(result);
    }
};

HRESULT PostSummary(const CStringW& text)
{
    Ref<INotifyBridge> bridge;
    RETURN_IF_FAILED(CreateFrameworkObject(OBJID_NotifyBridge, bridge));

    for (const auto option : {NotifyOption::ShowHelpLink, NotifyOption::ShowCloseButton, NotifyOption::Topmost})
        bridge->SetOptionBool(option, true);
    bridge->AddLink(NotifyLink::Help, SafeLoadStringById(IDS_HELD_SUMMARY_LINK),
                    MakeObject<CSecurityNotificationCallback>().Get());
    bridge->SetText(text);
    bridge->SetTimeout(SUMMARY_TIMEOUT_MS);
    bridge->Display(0);
    return S_OK;
}
} // namespace

void CSecurityNotification::Show(CStringW text)
{
    if (m_bShowing.exchange(true))
        return;

    // The thread of a summary that has ended may still be on its way out: wait for that rather than lose this one.
    m_thread.Stop();
    const HRESULT started = m_thread.Start([this, text = std::move(text)](const cf::CEvent&) {
        const ScopeExit ended([&] { m_bShowing = false; });
        PostSummary(text);
    });
    if (FAILED(TraceIfFailed(started)))
        m_bShowing = false;
}
