/*
 * Runs a piece of work while notifications are held, then waits for the summary window. The server
 * object spans both phases, so it outlives the hold and the summary. Lifting the hold comes before
 * the waiting.
 */
#include "NotificationHold.h"

#include "Command.h"
#include "NotificationServer.h"
#include "StandInUser.h"
#include "host/desktop/PageWindows.h"

#include <cf/Features.h>

namespace
{
constexpr DWORD POLL_MS = 50;
constexpr DWORD SUMMARY_PATIENCE_MS = 60'000;

void SetHold(bool isActive)
{
    Ref<cf::IFeatureManager> manager;
    Ref<cf::IFeature> hold;
    Check(cf::CreateObject(cf::IFeatureManager::ID, manager), "reach the feature service");
    Check(manager->GetFeature(FEATURE_NotificationHold, &hold), "load NotificationHold");

    const CProperties changes = CProperties::Create();
    changes.Set(HOLDSETTING_ACTIVE, isActive);
    changes.Set(HOLDSETTING_NOTIFICATIONS, true);
    Check(hold->SetSettings(changes.Collection()), "change the hold");
}

void WaitForWindows(bool toBeThere)
{
    // Goes on while emptiness equals toBeThere: true waits for a window to appear, false for all
    // to go. After 60000 / 50 = 1200 rounds it returns without an error.
    for (DWORD waited = 0; waited < SUMMARY_PATIENCE_MS && VisiblePageWindows().empty() == toBeThere; waited += POLL_MS)
        Sleep(POLL_MS);
}
} // namespace

void HoldNotificationsDuring(const std::function<void()>& post)
{
    const CNotificationServer server;
    {
        SetHold(true);
        // Ends the hold at the close of this block, also when post throws.
        const ScopeExit release([] { SetHold(false); });
        post();
    }

    const CStandInUser standIn(L"summary", CStandInUser::Answer::Close);
    WaitForWindows(true);
    WaitForWindows(false);
}
