#include "tests/support/ConsentQuestion.h"
#include "tests/support/UiThread.h"

#include "appcard/services/ComponentWrapper.h"
#include "appcard/services/LocateFileThread.h"
#include "appcard/services/NetworkCost.h"
#include "appcard/services/PerformanceSwitch.h"
#include "appcard/services/Vaultix.h"
#include "module/Vaultix.h"
#include "module/features/FeatureManager.h"
#include "tocsin/WindowMessages.h"

#include <cf/CountedObject.h>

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

// An item of another component, whose data say what they say.
class CForeignItem final : public CCountedObject<cf::IComponentItem>
{
public:
    explicit CForeignItem(CProperties data) : m_data(std::move(data)) {}

    HRESULT GetData(cf::IKeyValueCollection** out) override
    {
        m_data.CopyTo(out);
        return S_OK;
    }
    HRESULT GetFeatureObject(const GUID&, cf::IFeatureChange**) override { return E_NOTIMPL; }

private:
    const CProperties m_data;
};

enum class ItemId
{
    Given,
    Missing,
    Unreadable,
};

CProperties ItemData(ItemId id, bool named)
{
    const CProperties data = CProperties::Create();
    if (id == ItemId::Given)
        data.Set(COMPONENTITEM_ID, cf::NewGuid());
    if (id == ItemId::Unreadable)
        data.Set(Property<CStringW>{COMPONENTITEM_ID.id}, L"not an id");
    if (named)
        data.Set(COMPONENTITEM_NAME, cf::CreateStringValue(L"Feature changes"));
    return data;
}

TEST(ComponentItem, NeedsDataWithANameButNoId)
{
    const std::pair<CProperties, HRESULT> cases[] = {
        {ItemData(ItemId::Given, true), S_OK},
        {ItemData(ItemId::Missing, true), S_OK},
        {ItemData(ItemId::Unreadable, true), S_OK},
        {ItemData(ItemId::Given, false), HR_NOT_FOUND},
        {CProperties(), E_POINTER},
    };
    for (const auto& [data, attached] : cases)
    {
        const auto item = MakeObject<CForeignItem>(data);
        CComponentItem attachment;
        EXPECT_EQ(attachment.Attach(item), attached);
        EXPECT_EQ(attachment.GetInterface().Get(), SUCCEEDED(attached) ? item.Get() : nullptr);
    }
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
