/*
 * Covers the shared helpers of the library: exception recording, traces, error reports, the object
 * loader and path functions. Several cases set environment variables, redirect the error output or
 * load a library, and these belong to the whole process, so the order of steps inside a test
 * matters. Results are read back from files, from return codes or from the list of loaded modules.
 */
#include "tests/support/TestSupport.h"

#include <cf/ErrorReport.h>

#include <atlexcept.h>

#include <nlohmann/json.hpp>

namespace
{
TEST(Guard, RecordsWhatWasThrownAndAnswersTheFailureValue)
{
    // Pairs a function that throws with the text expected for it; the last one throws a type with
    // no text of its own.
    const std::pair<std::function<void()>, const wchar_t*> cases[] = {
        {[] { throw std::bad_alloc(); }, L"std::bad_alloc: std::bad_alloc"},
        {[] { throw std::range_error("bad conversion"); }, L"std::exception: bad conversion"},
        {[] { AtlThrow(E_FAIL); }, L"CAtlException: 0x80004005"},
        {[] { throw L"wide"; }, L"LPCWSTR: wide"},
        {[] { throw 1.5; }, L"an exception of unknown type"},
    };
    for (const auto& [raise, text] : cases)
    {
        cf::CExceptionInfo info;
        try
        {
            raise();
        }
        catch (...)
        {
            // Has to run inside the handler, because the current exception exists only there.
            info.RecordCurrent(std::source_location::current());
        }
        EXPECT_STREQ(info.GetErrorText(), text);
        // The comma expression gives the lambda its return type, though raise leaves before S_OK
        // is reached. The answer depends on that type and not on what was thrown: E_OUTOFMEMORY
        // for an HRESULT, false for a bool.
        EXPECT_EQ(Guarded([&] { return raise(), S_OK; }), E_OUTOFMEMORY);
        EXPECT_FALSE(Guarded([&] { return raise(), true; }));
    }
}

TEST(Trace, WritesATemplateThatWouldMisreadItsArgumentsAsItIs)
{
    // Read once per process, at the first trace.
    SetEnvironmentVariableW(L"TOCSIN_TRACE", L"2");
    const CStringW path = TempPath(L"errors.txt");
    {
        // The file is closed at the end of this block, before its text is read.
        const UniqueHandle errors(
            CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr));
        // Kept so that the error output can be put back; otherwise later output would go to a
        // closed handle.
        const HANDLE standard = GetStdHandle(STD_ERROR_HANDLE);
        SetStdHandle(STD_ERROR_HANDLE, errors.Get());
        TraceError(L"%s of %d", L"one", 2);
        // The number would be read as a pointer to text. Instead of failing, the trace writes the
        // bare template with a remark.
        TraceError(L"%s of %d", 1, L"two");
        // Leaves no line behind: the two line breaks counted below belong to the TraceError calls.
        TraceVerbose(L"%s", 3);
        SetStdHandle(STD_ERROR_HANDLE, standard);
    }
    const std::string errors = ReadTestFile(path);
    EXPECT_THAT(errors, testing::HasSubstr(": one of 2\n"));
    EXPECT_THAT(errors, testing::HasSubstr(": The arguments do not fit this trace: %s of %d\n"));
    EXPECT_EQ(std::ranges::count(errors, '\n'), 2);
}

TEST(ErrorReport, BecomesOneJsonLineInTheDataFolder)
{
    constexpr BYTE DATA[] = {0x0A, 0xFF};
    // The report is a temporary that ends with this statement, so its line must be in the file by
    // the next one. The line break in the message has to be escaped, or the report would take two
    // lines.
    cf::CErrorReport(E_ABORT, L"two\nlines").AddString(L"Host", L"a.example").AttachData(L"Chain", L"The chain", DATA);

    const auto report = nlohmann::json::parse(ErrorReports());
    EXPECT_EQ(std::ranges::count(ErrorReports(), '\n'), 1);
    EXPECT_EQ(report["code"], "0x80004004");
    EXPECT_EQ(report["fields"]["Host"], "a.example");
    // Two lowercase digits for a byte, so 0x0A keeps its leading zero.
    EXPECT_EQ(report["attachments"]["Chain"]["hex"], "0aff");
    EXPECT_THAT(report["source"].get<std::string>(), testing::StartsWith("LibraryTests.cpp:"));
    EXPECT_THAT(report["location"].get<std::string>(), testing::StartsWith("coreframe_tests.exe+0x"));
}

TEST(ObjectLoader, FreesALibraryOnlyWhenAskedAndUnusedWhateverUnlocksItGets)
{
    const auto loader = cf::CreateObjectLoader();
    Ref<cf::IObject> alert;
    // Creating the alert brings uiTocsin.dll into the process, so its handle can be looked up
    // next.
    ASSERT_OK(cf::CreateObject("{6066ADD7-FECB-4DB8-9ABF-997267792C26}"_guid, alert));
    const HMODULE library = GetModuleHandleW(L"uiTocsin.dll");

    // Two unlocks without a lock before them. If they pushed a count below zero, the single lock
    // further down would no longer hold the library.
    loader->UnlockModule(library);
    loader->UnlockModule(library);
    // The alert still lives, so the library has to stay: releasing the alert afterwards runs code
    // in it.
    loader->FreeUnusedModules();
    alert.Reset();
    ASSERT_OK(loader->LockModule(library));
    loader->FreeUnusedModules();
    // Unlocking alone does not unload; the library goes with the next call to FreeUnusedModules.
    loader->UnlockModule(library);
    EXPECT_EQ(GetModuleHandleW(L"uiTocsin.dll"), library);

    loader->FreeUnusedModules();
    EXPECT_EQ(GetModuleHandleW(L"uiTocsin.dll"), nullptr);
}

TEST(ObjectLoader, SaysWhyItCannotMakeAnObject)
{
    // The class id is freshly made, so no library can know it. The three codes show how far the
    // loader came: no such file, a library without the needed export, and one that turns the
    // request down.
    const auto create = [](const CStringW& path) {
        Ref<cf::IObject> object;
        return cf::CreateObjectLoader()->CreateObjectFromPath(path, cf::NewGuid(), NULL_ID, cf::LOADER_DEFAULT_FLAGS,
                                                              object.PutVoid());
    };
    EXPECT_EQ(create(StagePath(L"absent.dll")), OBJERR_MODULE_NOT_FOUND);
    EXPECT_EQ(create(StagePath(L"cfLib.dll")), OBJERR_EXPORT_MISSING);
    EXPECT_EQ(create(StagePath(L"cfSet.dll")), OBJERR_INVALIDARG);
}

TEST(Paths, VariablesDefaultToTheLibrarysFolderAndUnknownOnesFail)
{
    // Two variables in one path are both replaced, and lowercase letters in a name are accepted.
    EXPECT_EQ(cf::ExpandPathVariable(L"%muidir%\\%CFSETDB%.dat"), StagePath(L"MUI\\settings.dat"));
    // PATH is set in the environment, but it is not one of the known variables.
    EXPECT_EQ(cf::ExpandPathVariable(L"%PATH%"), std::nullopt);

    // Percent signs inside a value are not expanded again, and the closing backslash is not
    // doubled.
    SetEnvironmentVariableW(L"CF_INSTALLDIR", L"C:\\100%done%\\");
    EXPECT_EQ(cf::ExpandPathVariable(L"%BRANDINGDIR%"), L"C:\\100%done%\\Branding");
    // A value that is no usable folder makes the expansion fail; it does not fall back to the
    // default.
    SetEnvironmentVariableW(L"CF_INSTALLDIR", L"-");
    EXPECT_EQ(cf::ExpandPathVariable(L"%BRANDINGDIR%"), std::nullopt);
}

TEST(Paths, ALanguageFolderWinsOverTheFolderItself)
{
    const CStringW folder = TempPath(L"MUI");
    EXPECT_FALSE(cf::FindLocalizedFile(folder, L"a.loc"));
    // The order matters: the plain file is found while it is alone, and once the en-US one exists
    // beside it, that one is found.
    for (const wchar_t* name : {L"a.loc", L"en-US\\a.loc"})
    {
        const CStringW path = WriteTestFile(cf::JoinPath(folder, name), "");
        EXPECT_EQ(cf::FindLocalizedFile(folder, L"a.loc")->path, path);
    }
}

TEST(Paths, SplitsDriveNetworkAndLongPaths)
{
    // A dot in a folder name starts no extension, and of several dots in a file name the last one
    // counts, so setup.tar.gz splits into "setup.tar" and ".gz". The long path prefix stays in the
    // directory but not in the root.
    const struct
    {
        const wchar_t *path, *root, *directory, *title, *extension;
    } cases[] = {
        {LR"(C:\a.b\setup.tar.gz)", LR"(C:\)", LR"(C:\a.b\)", L"setup.tar", L".gz"},
        {LR"(\\server\share\a.b\name)", LR"(\\server\share\)", LR"(\\server\share\a.b\)", L"name", L""},
        {LR"(\\?\D:\x.exe)", LR"(D:\)", LR"(\\?\D:\)", L"x", L".exe"},
        {L"x.exe", L"", L"", L"x", L".exe"},
    };
    for (const auto& expected : cases)
    {
        cf::CPathParts parts;
        ASSERT_TRUE(parts.Set(expected.path));
        EXPECT_THAT((std::array{parts.GetRoot(), parts.GetDirectory(), parts.GetTitle(), parts.GetExtension()}),
                    testing::ElementsAre(expected.root, expected.directory, expected.title, expected.extension));
    }
}
} // namespace
