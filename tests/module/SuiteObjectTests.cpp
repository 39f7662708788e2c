#include "CrvHTMLLoader.h"
#include "tests/support/FailingAllocations.h"
#include "tests/support/TestSupport.h"
#include "module/Collections.h"
#include "module/ModuleLoader.h"

#include <oleauto.h>

TEST(SuiteObjects, ResultCodesAreMappedBothWays)
{
    const std::pair<OBJRESULT, HRESULT> cases[] = {
        {OBJ_OK, S_OK},           {OBJ_FALSE, S_FALSE},     {0x80010203, 0x80070057},
        {0x80010303, 0x8007000B}, {0x80000100, 0x80070490}, {0x80000204, 0x80010110},
        {0x80000207, 0x80004011}, {0x80000208, 0x80028CA0}, {0x80000213, 0x80071A90},
    };
    for (const auto& [code, result] : cases)
    {
        EXPECT_EQ(MapFrameworkResult(code), result);
        EXPECT_EQ(MapToFrameworkResult(result), code);
    }
    EXPECT_EQ(MapFrameworkResult(CFERR_WRONG_TYPE), TYPE_E_TYPEMISMATCH);
    EXPECT_EQ(MapFrameworkResult(E_INVALIDARG), E_FAIL);
    EXPECT_EQ(MapFrameworkResult(5), S_OK);
    EXPECT_EQ(MapToFrameworkResult(E_ABORT), OBJERR_UNEXPECTED);
}

TEST(SuiteObjects, EachReasonForNoObjectHasItsCode)
{
    Ref<cf::ISettingsManager> settings;
    EXPECT_EQ(CreateFrameworkObject(cf::OBJID_SettingsManager, settings), S_OK);
    EXPECT_EQ(CreateFrameworkObject(NULL_ID, settings), E_INVALIDARG);
    EXPECT_FALSE(settings);

    const auto load = [](const wchar_t* name) { return CModuleLoader({SuiteFolder::Install, name}).LoadModule(); };
    EXPECT_EQ(load(L"missing.dll"), OBJERR_MODULE_NOT_FOUND);
    EXPECT_EQ(load(L"cfLib.dll"), OBJERR_EXPORT_MISSING);

    Ref<IHtmlDialog> dialog;
    const SuiteLibrary engine{SuiteFolder::Install64, HTML_ENGINE_FILE};
    SetEnvironmentVariableW(L"CF_INSTALLDIR64", L"-");
    EXPECT_EQ(CreateSuiteObject(engine, OBJID_HtmlDialog, dialog), OBJERR_MODULE_NOT_FOUND);
    SetEnvironmentVariableW(L"CF_INSTALLDIR64", std::wstring(MAX_PATH, L'x').c_str());
    EXPECT_EQ(CreateSuiteObject(engine, OBJID_HtmlDialog, dialog), OBJERR_BAD_MODULE);
    EXPECT_EQ(CreateHtmlDialog(dialog), OBJERR_MODULE_NOT_FOUND);
}

TEST(SuiteObjects, ATrustedLoaderLoadsOnlyWhatTheVerifierAccepts)
{
    EXPECT_OK(CTrustedModuleLoader(LIBRARY_SETTINGS).LoadModule());
    EXPECT_EQ(GetModuleHandleW(L"cfSet.dll"), nullptr);

    WriteTestFile(TempPath(L"stray.dll"), ReadTestFile(StagePath(L"cfSet.dll")));
    SetEnvironmentVariableW(L"CF_INSTALLDIR64", TempPath(L"installation"));
    const SuiteLibrary stray{SuiteFolder::Install64, LR"(..\stray.dll)"};
    CTrustedModuleLoader refusing(stray);
    EXPECT_EQ(refusing.LoadModule(), OBJERR_BAD_MODULE);
    EXPECT_EQ(GetModuleHandleW(L"stray.dll"), nullptr);
    EXPECT_EQ(CModuleLoader(stray).LoadModule(), OBJ_OK);
    EXPECT_EQ(VerifyModuleTrust(TempPath(L"missing.dll")), OBJERR_MODULE_NOT_FOUND);
}

TEST(SuiteObjects, ALongLivedHostSurvivesAnyNumberOfTrustedLoads)
{
    constexpr int MORE_THAN_THE_TLS_SLOTS = 1200;
    for (int round = 0; round < MORE_THAN_THE_TLS_SLOTS; ++round)
    {
        CTrustedModuleLoader library(LIBRARY_SETTINGS);
        Ref<cf::ISettingsManager> settings;
        ASSERT_OK(library.CreateObjectFromModule(cf::OBJID_SettingsManager, settings));
    }
}

TEST(SuiteObjects, ACopiedCollectionKeepsEveryKindAndSharesObjects)
{
    const auto source = CProperties::Create();
    const auto object = cf::CreateStringValue(L"object");
    const SYSTEMTIME time{.wYear = 2021};
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = 16;

    source->SetBool(1, true), source->SetInt8(2, -2), source->SetUInt8(3, 3), source->SetInt16(4, -4);
    source->SetUInt16(5, 5), source->SetInt32(6, -6), source->SetUInt32(7, 7), source->SetInt64(8, -8);
    source->SetUInt64(9, UINT64_MAX), source->SetDouble(10, 0.5), source->SetGuid(11, &cf::OBJID_SettingsManager);
    source->SetSystemTime(12, &time), source->SetStringA(13, "narrow"), source->SetStringW(14, L"wide");
    source->SetBinary(15, "\0\1\2", 3), source->SetVariant(16, &variant), source->SetObject(17, object.Get());

    const auto copy = CProperties::Create();
    copy->SetStringW(1, L"replaced");
    copy->SetBool(99, true);
    CopyKeyValueCollection(copy, source);
    CopyKeyValueCollection(copy, {});
    CopyKeyValueCollection({}, source);

    EXPECT_EQ(copy->GetCount(), 18u);
    for (const DWORD key : source.Keys())
    {
        EXPECT_EQ(copy->GetValueType(key), static_cast<cf::ValueType>(key));
        EXPECT_EQ(copy->GetValueSize(key), source->GetValueSize(key));
        EXPECT_EQ(copy.Get(Property<int64_t>{key}), source.Get(Property<int64_t>{key}));
    }
    EXPECT_EQ(copy.Get(Property<cf::Bytes>{15}), (cf::Bytes{0, 1, 2}));
    EXPECT_EQ(copy.Get(Property<Ref<cf::IValueObject>>{17}).Get(), object.Get());
}

TEST(SuiteObjects, ACopyLeavesOutOnlyTheEntryThatMemoryDoesNotSufficeFor)
{
    constexpr size_t LARGE = 1 << 20;
    const auto source = CProperties::Create();
    source->SetStringW(1, L"before");
    source.Set(Property<cf::Bytes>{2}, cf::Bytes(LARGE));
    source->SetStringW(3, L"after");

    const auto copy = CProperties::Create();
    {
        const CFailingAllocations failing(LARGE);
        EXPECT_FALSE(CopyKeyValueCollection(copy, source));
    }
    EXPECT_EQ(copy.Keys(), (std::vector<DWORD>{1, 3}));
}
