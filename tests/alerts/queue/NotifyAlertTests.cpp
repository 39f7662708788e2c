#include "QueueFixture.h"

namespace
{
CProperties PropertiesOf(CNotifyAlertImpl& alert)
{
    const CProperties properties = CProperties::Create();
    EXPECT_OK(alert.CopyTo(properties.Collection()));
    return properties;
}

struct : cf::ISerializableFactory
{
    bool CreateSerializable(const GUID&, cf::ISerializableObject** out) override
    {
        return MakeObject<CNotifyAlertImpl>().CopyTo(out), true;
    }
} g_alertClasses;

std::pair<HMODULE, DWORD> BackgroundImageOf(INotifyAlertProperties& alert)
{
    std::pair<HMODULE, DWORD> image;
    EXPECT_OK(alert.GetBackgroundImage(&image.first, &image.second));
    return image;
}

TEST(NotifyAlert, OptionsLandInTheirProperties)
{
    constexpr std::pair<DWORD, DWORD> CASES[] = {
        {0, 3011},   {1, 3014},   {2, 3009},   {3, 3013},   {4, 3008},   {5, 3010},   {6, 3008},   {7, 3012},
        {8, 8},      {500, 3015}, {503, 3008}, {504, 3048}, {505, 3049}, {506, 3050}, {600, 3034}, {601, 3036},
        {602, 3035}, {603, 3037}, {604, 3051}, {605, 3052}, {606, 3053}, {607, 3054}, {608, 3055}, {609, 3056},
    };
    for (const auto& [option, property] : CASES)
    {
        const auto alert = MakeObject<CNotifyAlertImpl>();
        EXPECT_OK(alert->SetOptionDword(option, 9));
        EXPECT_THAT(PropertiesOf(*alert).Keys(), testing::ElementsAre(property)) << option;
    }
}

TEST(NotifyAlert, OnlyAValueThatIsWhollyUnchangedAnswersAbort)
{
    const auto alert = MakeObject<CNotifyAlertImpl>();
    EXPECT_EQ(alert->SetCaption(L"Same"), S_OK);
    EXPECT_EQ(alert->SetCaption(L"Same"), E_ABORT);
    EXPECT_EQ(alert->SetCaption(nullptr), E_INVALIDARG);
    EXPECT_EQ(alert->SetTimeout(5), S_OK);
    EXPECT_EQ(alert->SetTimeout(5), S_OK);

    EXPECT_EQ(alert->SetWindowSize(300, 200), S_OK);
    EXPECT_EQ(alert->SetWindowSize(400, 200), S_OK);
    EXPECT_EQ(alert->SetWindowSize(400, 250), S_OK);
    EXPECT_EQ(alert->SetWindowSize(400, 250), E_ABORT);
    SIZE size = {};
    EXPECT_OK(alert->GetWindowSize(reinterpret_cast<int*>(&size.cx), reinterpret_cast<int*>(&size.cy)));
    EXPECT_EQ(std::pair(size.cx, size.cy), std::pair(400L, 250L));
}

TEST(NotifyAlert, BeforeItsFirstDisplayItMergesButTellsNoWindow)
{
    const auto waiting = MakeObject<CNotifyAlertImpl>();
    waiting->SetCaption(L"Kept");
    waiting->SetText(L"Old");
    const auto update = MakeObject<CNotifyAlertImpl>();
    update->SetText(L"New");

    EXPECT_EQ(waiting->SetCollection(PropertiesOf(*update).Collection()), S_FALSE);
    EXPECT_EQ(waiting->Close(), E_POINTER);
    EXPECT_EQ(PropertiesOf(*waiting).Get(NOTIFYPROP_TEXT), L"Old");

    EXPECT_FALSE(waiting->Merge(update.As<IPopupAlert>().Get()));
    EXPECT_EQ(PropertiesOf(*waiting).Get(NOTIFYPROP_TEXT), L"New");
    EXPECT_EQ(PropertiesOf(*waiting).Get(NOTIFYPROP_CAPTION), L"Kept");
}

TEST(NotifyAlert, ArchiveOfAnotherVersionIsRefused)
{
    const auto archive = cf::SaveObject(MakeObject<CNotifyAlertImpl>().As<IPopupAlert>().Get());
    cf::Bytes bytes(archive->View().begin(), archive->View().end());
    EXPECT_TRUE(cf::LoadObject(bytes, &g_alertClasses));

    const std::span classId(reinterpret_cast<const BYTE*>(&OBJID_NotifyAlert), sizeof(GUID));
    BYTE& version = *std::ranges::search(bytes, classId).end();
    EXPECT_EQ(std::exchange(version, 2), 1);
    EXPECT_FALSE(cf::LoadObject(bytes, &g_alertClasses));
}

// A 64-bit module usually lies above 4 GB, this program among them.
TEST(NotifyAlert, KeepsTheWholeHandleOfItsImageModuleAlsoInItsArchive)
{
    const HMODULE module = ThisModule();
    ASSERT_GT(reinterpret_cast<uint64_t>(module), MAXDWORD);
    const auto alert = MakeObject<CNotifyAlertImpl>();
    ASSERT_OK(alert->SetBackgroundImage(module, 10));
    EXPECT_EQ(BackgroundImageOf(*alert), std::pair(module, DWORD{10}));

    const auto archive = cf::SaveObject(alert.As<IPopupAlert>().Get());
    const auto received = cf::LoadObject(archive->View(), &g_alertClasses).As<INotifyAlertProperties>();
    ASSERT_TRUE(received);
    EXPECT_EQ(BackgroundImageOf(*received), std::pair(module, DWORD{10}));

    // As a producer wrote it that kept the module as a DWORD.
    const CProperties earlier = CProperties::Create();
    earlier.Set(Property<DWORD>{NOTIFYPROP_BGIMAGEMODULE.id}, 0x10000);
    earlier.Set(NOTIFYPROP_BGIMAGEID, 7);
    EXPECT_FALSE(alert->Merge(MakeObject<CWrittenAlert>(earlier).Get()));
    EXPECT_EQ(BackgroundImageOf(*alert), std::pair(reinterpret_cast<HMODULE>(0x10000), DWORD{7}));
}
} // namespace
