#include "tests/support/ChildProcess.h"
#include "tests/support/StagedLibrary.h"
#include "tocsin/NotificationQueue.h"

#include <filesystem>

namespace
{
using testing::HasSubstr;

constexpr GUID OBJECTS_BESIDES_THE_SERVER[] = {
    OBJID_TelemetryWorker,
    OBJID_MetroNotification,
    OBJID_NotifyDocument,
    OBJID_PopupAlertDocument,
    OBJID_AppCardMessageCenter,
    OBJID_AppCardDialog,
    OBJID_AppCardAlert,
    OBJID_NotificationQueueClient,
    OBJID_NotifyBridge,
    OBJID_Rep,
    OBJID_Alert,
};

int CountMappedFiles()
{
    int count = 0;
    MEMORY_BASIC_INFORMATION region;
    for (size_t at = 0; VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof(region)); at += region.RegionSize)
        count += region.BaseAddress == region.AllocationBase && (region.Type & (MEM_IMAGE | MEM_MAPPED));
    return count;
}

void LoadUseAndFree()
{
    const CStagedLibrary library;
    auto server = library.Create<INotificationQueueServer>(OBJID_NotificationQueueServer);
    const uint32_t serverCount = library.GetObjectCount();
    for (const GUID& objectId : OBJECTS_BESIDES_THE_SERVER)
    {
        Ref<cf::IObjectFactory> factory;
        Ref<cf::IObject> object;
        ASSERT_OK(library.GetFactory(&objectId, &factory));
        EXPECT_OK(factory->CreateInstance(NULL_ID, object.PutVoid()));
        EXPECT_GE(library.GetObjectCount(), serverCount + 2);
    }
    server->StopChannel();
    server->ShutdownQueue();
    server.Reset();
    EXPECT_EQ(library.GetObjectCount(), 0u);
}

CStringW CopyFromStage(const wchar_t* name, const CStringW& folder)
{
    return WriteTestFile(cf::JoinPath(folder, name), ReadTestFile(StagePath(name)));
}

std::string LoadInBareHost(const CStringW& library, const CStringW& currentFolder = L"")
{
    CStringW arguments = Formatted(LR"("%s")", library);
    if (!currentFolder.IsEmpty())
        arguments += Formatted(LR"( "%s")", currentFolder);
    const CChildProcess host(ProgramPath(L"load_library.exe"), arguments);
    EXPECT_EQ(host.Wait(), 0u) << host.Errors();
    return host.Output();
}
} // namespace

TEST(AlertLibrary, RefusesBadRequestsForAFactory)
{
    const CStagedLibrary library;
    Ref<cf::IObjectFactory> factory;
    EXPECT_EQ(library.GetFactory(&OBJID_Alert, nullptr), OBJERR_INVALIDARG);
    EXPECT_EQ(library.GetFactory(nullptr, &factory), OBJERR_INVALIDARG);
    EXPECT_EQ(library.GetFactory(&NULL_ID, &factory), OBJERR_INVALIDARG);
    EXPECT_EQ(library.GetObjectCount(), 0u);
}

TEST(AlertLibrary, LoadsAndUnloadsAHundredTimesLeavingNoModuleBehind)
{
    LoadUseAndFree();
    const int mappedBefore = CountMappedFiles();
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        LoadUseAndFree();
        ASSERT_TRUE(WaitUntil([] { return !GetModuleHandleW(TOCSIN_LIBRARY_FILE); }));
    }
    EXPECT_LE(CountMappedFiles(), mappedBefore);
}

TEST(AlertLibrary, LoadsWithoutTheFrameworkAndThenOffersNothing)
{
    const CStringW library = CopyFromStage(TOCSIN_LIBRARY_FILE, TempPath(L"alone"));
    EXPECT_EQ(LoadInBareHost(library), "80010300\n");

    // Whoever can write to the folder in which a host happens to run must not get code into it.
    const CStringW downloads = TempPath(L"downloads");
    CopyFromStage(L"cfLib.dll", downloads);
    EXPECT_EQ(LoadInBareHost(library, downloads), "80010300\n");
}

TEST(AlertLibrary, AnIsolatedInstallationGetsItsOwnFrameworkAndSettings)
{
    const CStringW silo = cf::GuidToString(cf::NewGuid());
    const CStringW siloKey = LR"(Software\Corvan\Isolation\)" + silo;
    const CStringW root = TempPath(L"framework");
    const CStringW framework = CopyFromStage(L"cfLib.dll", root);
    const CStringW library = CopyFromStage(TOCSIN_LIBRARY_FILE, TempPath(LR"(suite\bin\x64)"));

    WriteTestFile(TempPath(LR"(suite\paddock.ini)"), "[isolation]\r\nsilo=" + ToUtf8(silo) + "\r\nNative64=1\r\n");
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, siloKey + LR"(\Core Frame)", L"CFRootX64", REG_SZ, root.GetString(),
                              (root.GetLength() + 1) * sizeof(wchar_t)),
              ERROR_SUCCESS);

    EXPECT_EQ(LoadInBareHost(library), "80010203\n" + ToUtf8(framework) + "\n" + ToUtf8(siloKey) + "\\Settings\n");
}

TEST(AlertLibrary, ACopyOfTheInstallationFindsEverythingBesideItself)
{
    const CStringW copy = TempPath(L"copy with blanks");
    for (const std::filesystem::path& file : InstalledFiles())
        CopyFromStage(file.c_str(), copy);

    const CStringW host = cf::JoinPath(copy, L"load_library.exe");
    ASSERT_TRUE(CopyFileW(ProgramPath(L"load_library.exe"), host, TRUE));

    SetEnvironmentVariableW(L"TOCSIN_TRACE", L"3");
    const CChildProcess process(host, TOCSIN_LIBRARY_FILE);
    ASSERT_EQ(process.Wait(), 0u);
    EXPECT_THAT(process.Output(), HasSubstr(R"(copy with blanks\cfLib.dll)"));
    EXPECT_THAT(process.Errors(), Not(HasSubstr("ResourceModules")));
}
