#include "tests/support/ConsentQuestion.h"
#include "tests/support/UiThread.h"

#include "appcard/services/LocateFileThread.h"
#include "appcard/services/NetworkCost.h"
#include "appcard/services/PerformanceSwitch.h"
#include "appcard/services/Vaultix.h"
#include "module/Vaultix.h"
#include "module/features/FeatureManager.h"
#include "tocsin/WindowMessages.h"

namespace
{
TEST(Consent, IsRememberedOnlyWhenGiven)
{
    CUiThread ui;
    VaultixState state = VaultixState::NotAsked;
    for (const int button : {IDNO, IDYES})
    {
        ui.Post([&] { EXPECT_EQ(ShowVaultixIfNeeded(state, nullptr), button == IDYES); });
        AnswerConsentQuestion(button);
        ASSERT_TRUE(ui.Wait());
    }
    EXPECT_TRUE(ShowVaultixIfNeeded(state, nullptr));
}

TEST(Consent, AnAdministratorNeedsNoneForAFeatureAndAMissingPluginGivesNone)
{
    VaultixState state = VaultixState::NotAsked;
    EXPECT_TRUE(IsVaultixAvailable());
    EXPECT_TRUE(ShowVaultixIfNeeded(state, nullptr, FEATURE_PerformanceMonitoring));

    WriteSetting(L"Consent", L"Restricted", 1);
    EXPECT_FALSE(IsVaultixAvailable());

    SetEnvironmentVariableW(L"CF_INSTALLDIR", TempPath(L"empty"));
    EXPECT_FALSE(ShowVaultixIfNeeded(state, nullptr));
    EXPECT_EQ(state, VaultixState::NotAsked);
}

TEST(PerformanceSwitch, ChangesTheFeatureForEverybody)
{
    CFeatureWrapper monitoring;
    ASSERT_OK(LoadFeatureById(FEATURE_PerformanceMonitoring, monitoring));
    for (const bool on : {false, true})
    {
        CProperties values;
        ASSERT_OK(SwitchPerformanceMonitoring(on));
        ASSERT_OK(monitoring.GetValues(values));
        EXPECT_EQ(values.Get(Property<bool>{0}), on);
    }

    WriteSetting(L"Features\\PerformanceMonitoring", L"Installed", 0);
    EXPECT_EQ(SwitchPerformanceMonitoring(true), HR_NOT_FOUND);
}

TEST(NetworkCostQuery, CountsAnAbsentFeatureAsUnrestricted)
{
    NetworkCost cost{};
    WriteSetting(L"Features\\NetworkCost\\Settings", L"0", 3);
    EXPECT_EQ(GetFeatureState(cost), S_OK);
    EXPECT_EQ(cost, NetworkCost::NoTraffic);

    WriteSetting(L"Features\\NetworkCost", L"Installed", 0);
    EXPECT_EQ(GetFeatureState(cost), S_OK);
    EXPECT_EQ(cost, NetworkCost::Unrestricted);
}

TEST(LocateFile, TellsTheOwnerOfAPathThatTheShellDoesNotKnow)
{
    const HWND owner = CreateWindowW(L"Static", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_OK(LocateFileThread().Start(LR"(Q:\gone\file.exe)", owner));

    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, owner, RWM_LOCATEFILE, RWM_LOCATEFILE, PM_REMOVE));
    EXPECT_EQ(message.wParam, 1u);
}
} // namespace
