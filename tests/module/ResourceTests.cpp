#include "ProductIcon.h"
#include "SafeStringLoader.h"
#include "tests/support/EmptyHandedFactory.h"
#include "tests/support/StoreWithFault.h"
#include "module/ProductInfo.h"
#include "module/ResourceModuleList.h"
#include "module/ResourceModules.h"
#include "module/SuiteObjects.h"
#include "strings/BrandStrings.h"

#include <atlbase.h>
#include <cf/CountedObject.h>
#include <cf/Paths.h>

#include <filesystem>
#include <regex>
#include <set>

namespace
{
using testing::ElementsAre;

CStringW OriginalFileName(HMODULE module)
{
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (!resource)
        return L"this program";

    const auto* start = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    cf::Bytes block(start, start + SizeofResource(module, resource));
    void* name = nullptr;
    UINT size = 0;
    VerQueryValueW(block.data(), LR"(\StringFileInfo\040904b0\OriginalFilename)", &name, &size);
    return static_cast<const wchar_t*>(name);
}

std::vector<CStringW> SearchOrder()
{
    std::vector<CStringW> names;
    while (const HMODULE module = _AtlBaseModule.GetHInstanceAt(names.size()))
        names.push_back(OriginalFileName(module));
    return names;
}

struct CRecordingLoader : CCountedObject<IHtmlResourceLoader>
{
    HRESULT Load(const wchar_t*, const wchar_t*, LANGID, IHtmlResourceFinder*) override { return E_UNEXPECTED; }

    HRESULT LoadFromFile(const wchar_t* path, const wchar_t* name, const wchar_t*, LANGID language) override
    {
        request = IS_INTRESOURCE(name) ? Formatted(L"%s #%u %x", path, LOWORD(name), language)
                                       : Formatted(L"%s %s %x", path, name, language);
        return S_OK;
    }

    CStringW request;
};

constexpr const wchar_t* LAYOUT_KEY = LR"(GuardSuite\Layout)";

void SetSuiteLayout(DWORD layout)
{
    Ref<cf::ISettingsManager> settings;
    Ref<cf::ISettingsKey> key;
    ASSERT_OK(CreateSettingsManager(settings));
    ASSERT_OK(settings->CreateKey(LAYOUT_KEY, &key));
    ASSERT_OK(key->SetDword(L"Product", layout));
    ASSERT_OK(settings->SaveKey(key.Get()));
}
} // namespace

TEST(ResourceModules, AreSearchedInOrderAndBeforeTheLibraryItself)
{
    EXPECT_EQ(SafeLoadStringById(103), L"overridden");
    LoadResourceModules();
    LoadResourceModules();
    EXPECT_THAT(SearchOrder(), ElementsAre(L"uiTocsin.loc", L"sharedui.loc", L"taskdesk.loc", L"livery.loc",
                                           L"plainset.loc", L"plainset.dll", L"this program", L"plainset.dll"));
    EXPECT_EQ(OriginalFileName(FindIconModule(IDI_PRODUCT)), L"plainset.loc");
    EXPECT_NE(SafeLoadStringById(103), L"overridden");
    EXPECT_EQ(SafeLoadStringById(65001), L"<b>%s</b> of %d");

    CStringW text = L"kept";
    EXPECT_FALSE(SafeLoadString(text, 65002));
    EXPECT_EQ(text, L"kept");
    {
        const CListedResourceModule brand(UniqueModule(
            LoadLibraryExW(StagePath(LR"(Branding\en-US\gsBrand.loc)"), nullptr, LOAD_LIBRARY_AS_DATAFILE)));
        EXPECT_TRUE(SafeLoadString(text, IDS_BRAND_PRODUCT_NAME));
    }
    EXPECT_FALSE(SafeLoadString(text, IDS_BRAND_PRODUCT_NAME));
}

TEST(ResourceModules, ThoseThatCannotBeFoundAreLeftOut)
{
    WriteTestFile(TempPath(L"DIALECT.MAP"), "[language]\r\n");
    WriteTestFile(TempPath(L"styles.bin"), ReadTestFile(StagePath(LR"(Branding\en-US\livery.loc)")));
    WriteTestFile(
        TempPath(L"packlist.dat"),
        "[MODULES]\r\nlivery.loc=%INSTALLDIR64%\\styles.bin\r\nplainset.dll=%INSTALLDIR64%\\plainset.dll\r\n");
    SetEnvironmentVariableW(L"CF_INSTALLDIR64", TempPath(L""));
    SetEnvironmentVariableW(L"CF_MUIDIR", L"-");

    LoadResourceModules();
    EXPECT_THAT(SearchOrder(), ElementsAre(L"livery.loc", L"this program", L"livery.loc"));
}

TEST(ResourceModules, EveryStringIdIsUniqueAndHasAText)
{
    LoadResourceModules();
    // Two headers also name the strings of modules that are not on the search list.
    cf::CResourceDll brand;
    cf::CResourceDll suite;
    ASSERT_TRUE(brand.Load(StagePath(LR"(Branding\en-US\gsBrand.loc)")));
    ASSERT_TRUE(suite.Load(StagePath(LR"(MUI\en-US\gsRes.loc)")));
    const std::map<std::filesystem::path, const cf::CResourceDll*> ownModules = {
        {"BrandStrings.h", &brand},
        {"SuiteStrings.h", &suite},
    };

    const std::regex definition(R"(#define\s+(IDS_\w+)\s+(\d+))");
    std::map<UINT, std::string> names;
    for (const auto& header : std::filesystem::directory_iterator(SourcePath(L"include/strings").View()))
    {
        const auto own = ownModules.find(header.path().filename());
        const auto hasText = [&](UINT id) {
            return !SafeLoadStringById(id).IsEmpty() ||
                   (own != ownModules.end() && !own->second->GetString(id).value_or(L"").IsEmpty());
        };

        const std::string source = ReadTestFile(header.path().c_str());
        for (std::sregex_iterator match(source.begin(), source.end(), definition), end; match != end; ++match)
        {
            const UINT id = std::stoul(match->str(2));
            EXPECT_TRUE(names.emplace(id, match->str(1)).second) << match->str(1) << " is also " << names[id];
            EXPECT_TRUE(hasText(id)) << match->str(1) << " has no text";
        }
    }
    EXPECT_FALSE(names.empty());
}

TEST(ResourceModules, ACallersResourcesAreServedUnderDynamicNames)
{
    CResourceModuleList list;
    CRecordingLoader loader;
    const CStringW styles = StagePath(LR"(Branding\en-US\livery.loc)");

    EXPECT_EQ(list.AddModule(nullptr, DWORD{7}, 2016), E_INVALIDARG);
    EXPECT_EQ(list.AddFile(TempPath(L"missing.dll"), DWORD{7}, 2016), HR_FILE_NOT_FOUND);
    EXPECT_EQ(list.MakeDynamicResourceName(2016), L"");
    EXPECT_EQ(list.ResolveDynamicResource(L"CRV_ALERT_DYN_RES_2016", loader), E_FAIL);
    EXPECT_EQ(list.ResolveDynamicResource(L"logo.svg", loader), E_NOTIMPL);

    ASSERT_OK(list.AddModule(ThisModule(), DWORD{7}, 2016));
    EXPECT_EQ(list.MakeDynamicResourceName(2016), L"CRV_ALERT_DYN_RES_2016");
    ASSERT_OK(list.ResolveDynamicResource(L"crv_alert_dyn_res_2016", loader));
    EXPECT_EQ(loader.request, ProgramPath(L"module_tests.exe #7 409"));

    ASSERT_OK(list.AddFile(styles, CStringW(L"A.CSS"), 2016));
    ASSERT_OK(list.ResolveDynamicResource(L"CRV_ALERT_DYN_RES_2016", loader));
    EXPECT_EQ(loader.request, styles + L" A.CSS 409");
}

TEST(ProductInfo, IsGatheredOnceTheFoldersAreKnownAndThenStays)
{
    SetEnvironmentVariableW(L"CF_MUIDIR", L"-");
    EXPECT_EQ(GetProductInfo().productName, L"");
    EXPECT_EQ(GetProductInfo().ProductType(), SUITELAYOUT_STANDARD);

    SetEnvironmentVariableW(L"CF_MUIDIR", nullptr);
    SetSuiteLayout(SUITELAYOUT_KQC);
    const ProductInfo product = GetProductInfo();
    EXPECT_NE(product.productName, L"");
    EXPECT_THAT(ToUtf8(LoadBrandString(IDS_BRAND_THREAT_RESPONSE).value()), testing::HasSubstr("%u"));
    EXPECT_TRUE(FindResourceW(product.brandModule, MAKEINTRESOURCEW(IDI_PRODUCT), RT_GROUP_ICON));

    SetSuiteLayout(SUITELAYOUT_BASIC);
    EXPECT_EQ(GetProductInfo().suiteLayout, SUITELAYOUT_KQC);
}

TEST(ProductInfo, LeavesTheLayoutUnknownWhileTheStoreOpensItsKeyAsNothing)
{
    SetEnvironmentVariableW(L"CF_MUIDIR", L"-");
    SetSuiteLayout(SUITELAYOUT_KQC);
    {
        const Ref<cf::ISettingsManager> store =
            MakeObject<CStoreWithFault>(false, LostKey{}, LostKey{LAYOUT_KEY, OBJ_OK});
        const auto standIn = HandBackInsteadOf(cf::OBJID_SettingsManager, *store);
        EXPECT_EQ(GetProductInfo().suiteLayout, SUITELAYOUT_UNKNOWN);
    }
    EXPECT_EQ(GetProductInfo().suiteLayout, SUITELAYOUT_KQC);
}

namespace
{
std::string ReadSources(std::initializer_list<const wchar_t*> folders, std::initializer_list<const char*> extensions)
{
    std::string text;
    for (const wchar_t* folder : folders)
    {
        for (const auto& file : std::filesystem::recursive_directory_iterator(SourcePath(folder).View()))
        {
            if (std::ranges::find(extensions, file.path().extension().string()) != extensions.end())
                text += ReadTestFile(file.path().c_str()) + "\n";
        }
    }
    return text;
}

std::string LibrarySources()
{
    return ReadSources({L"alerts", L"appcard", L"details", L"module"}, {".cpp", ".h"});
}

// The first group of each match that has one.
std::set<std::string> Found(const std::string& text, const std::regex& pattern)
{
    std::set<std::string> found;
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match)
    {
        for (size_t group = 1; group < match->size(); ++group)
        {
            if ((*match)[group].matched)
                found.insert(match->str(group));
        }
    }
    return found;
}

bool Contains(const std::string& text, const std::string& pattern)
{
    return std::regex_search(text, std::regex(pattern));
}
} // namespace

TEST(Pages, ExposeEveryScriptFunctionThatTheLibraryCalls)
{
    // Object.assign(window, {setStyle, alert: {MakeCertain}}), the same on an element, and window.setStyle = ...
    std::string exposed;
    const std::string scripts = ReadSources({L"resources/pages"}, {".js"});
    for (const std::string& names :
         Found(scripts, std::regex(R"re(Object\.assign\(\w+,\s*\{([\s\S]*?)\}\);|window\.(\w+)\s*=)re")))
        exposed += names + "\n";

    // A name in the call itself, also after one argument: CallGraph(page, "clearValues").
    const auto called = Found(LibrarySources(),
                              std::regex(R"re(\b(?:CallScript|CallScriptResult|RunScript|CallGraph|CallTimingScript|)re"
                                         R"re(Call)\((?:[^;"()]*,)?\s*"([A-Za-z][\w.]*)")re"));
    EXPECT_GT(called.size(), 20u);
    for (const std::string& name : called)
    {
        // "alert.MakeCertain" is a member of an object that the page exposes.
        EXPECT_TRUE(Contains(exposed, "\\b" + name.substr(name.rfind('.') + 1) + "\\b")) << name << " is on no page";
    }
}

TEST(Pages, HaveEveryElementThatTheLibraryLooksUpByName)
{
    // Markup of the string tables becomes part of the pages too.
    const std::string pages = ReadSources({L"resources/pages", L"resources/strings"}, {".htm", ".html", ".rc"});
    const auto names =
        Found(LibrarySources(),
              std::regex(R"re(\b(?:GetPageObject|GetElementById|FindElement|SetElementText|)re"
                         R"re(SetElementShown)\(\s*L?"([\w-]+)"|\b(?:ELEMENT_\w+|\w+_ID)\s*=\s*L?"([\w-]+)")re"));
    EXPECT_GT(names.size(), 20u);
    for (const std::string& name : names)
        EXPECT_TRUE(Contains(pages, "\\b(id|name)=\"{1,2}" + name + "\"|<" + name + "\\b")) << name << " is on no page";
}
