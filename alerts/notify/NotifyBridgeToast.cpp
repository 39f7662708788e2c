#include "alerts/notify/NotifyBridgeToast.h"

#include "SafeStringLoader.h"
#include "alerts/notify/NotifyProperties.h"
#include "module/NotificationConfig.h"
#include "module/ProductInfo.h"
#include "module/SuiteObjects.h"
#include "strings/QueueStrings.h"

#include <cf/Guard.h>
#include <cf/Toast.h>

namespace
{
// The types below this one have pages of their own.
constexpr DWORD FIRST_TOAST_TYPE = 8;

constexpr DWORD SOCIAL_KINDS[] = {1, 2};

// The heading's own tag cannot end before the "<li>" that holds it.
constexpr int FIRST_HEADING_POSITION = 4;

bool AreToastsWanted() noexcept
{
    DWORD useToasts = 0;
    GetFeatureProperty(NotificationSetting::UseToasts, &useToasts);
    return useToasts == 1;
}

bool IsSocial(DWORD kind) noexcept
{
    return std::ranges::find(SOCIAL_KINDS, kind) != std::end(SOCIAL_KINDS);
}

bool HasWindowOnlyHeading(const CStringW& markup)
{
    CStringW heading;
    return !markup.IsEmpty() && SafeLoadString(heading, IDS_WINDOW_ONLY_HEADING) &&
           markup.Find(Formatted(L">%s</h1></li>", heading), FIRST_HEADING_POSITION) >= 0;
}

bool NeedsWindow(const CProperties& alert)
{
    return alert.Get(NOTIFYPROP_NOTIFICATIONTYPE).value_or(FIRST_TOAST_TYPE) < FIRST_TOAST_TYPE ||
           IsSocial(alert.GetOrDefault(ALERTOPT_SOCIAL)) || IsSocial(alert.GetOrDefault(NOTIFYPROP_SOCIAL)) ||
           HasWindowOnlyHeading(alert.GetOrDefault(NOTIFYPROP_TEXT));
}
} // namespace

std::optional<NotifyStatus> SendAsToast(IAlertCollectionSource& alert, const Ref<IAlertResponseSink>& sink,
                                        uint64_t parameter)
{
    if (!AreToastsWanted())
        return std::nullopt;

    Ref<IToastSender> sender;
    if (FAILED(TraceIfFailed(CreateFrameworkObject(IToastSender::ID, sender))))
        return NotifyStatus::Failed;

    CStringW applicationId;
    if (FAILED(ExpandAppId(applicationId)))
        return NotifyStatus::Done;

    if (const auto receiver = sender.As<IMetroNotificationSink>())
    {
        const CProperties content = CProperties::Create();
        if (FAILED(alert.CopyTo(content.Collection())))
            return NotifyStatus::Unreadable;
        if (NeedsWindow(content))
            return std::nullopt;

        content.Set(ALERTOPT_SUITELAYOUT, GetProductInfo().suiteLayout);
        content.Set(NOTIFYPROP_TOASTFLAG, true);
        content.Set(NOTIFYPROP_EVENTSINK, sink);
        receiver->SetSink(content.Collection());
    }

    sender->SetParam(parameter);
    TraceIfFailed(sender->Show(TOASTID_NOTIFICATION, applicationId));
    return NotifyStatus::Done;
}
