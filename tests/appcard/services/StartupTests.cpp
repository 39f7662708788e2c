#include "tests/support/TestSupport.h"

#include "appcard/services/StartupHelper.h"
#include "tocsin/CardProperties.h"
#include "tocsin/WindowMessages.h"

#include <shlobj.h>

namespace
{
constexpr const wchar_t* PROGRAM = LR"(C:\Program Files\My Tools\a+b (1).exe)";
constexpr const wchar_t* RUN_KEY = LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\RunServices)";

// Nothing when the job posts no answer.
std::optional<bool> StartsAtLogon(const wchar_t* path = PROGRAM, const cf::CEvent& stop = cf::CEvent())
{
    const auto card = CProperties::Create();
    card.Set(CARDPROP_FILEPATH, path);
    const auto job = MakeObject<CStartupHelper>(nullptr);
    job->SetCollection(card);
    job->Run(stop);

    MSG answer;
    if (!PeekMessageW(&answer, nullptr, RWM_STARTUPCHECKRESULT, RWM_STARTUPCHECKRESULT, PM_REMOVE))
        return std::nullopt;
    return answer.lParam != 0;
}

bool HasRunKey(HKEY root)
{
    UniqueRegistryKey key;
    return RegOpenKeyExW(root, RUN_KEY, 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
}

void WriteLink(const CStringW& path, const wchar_t* target)
{
    Ref<IShellLinkW> link;
    Ref<IPersistFile> file;
    ASSERT_OK(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid()));
    ASSERT_OK(link->QueryInterface(IID_IPersistFile, file.PutVoid()));
    link->SetPath(target);
    ASSERT_OK(file->Save(path, TRUE));
}

TEST(StartupSearch, RecognisesTheFileInRunValuesHoweverTheyAreWritten)
{
    SetEnvironmentVariableW(L"TOOLS", LR"(C:\Program Files\My Tools)");
    const struct
    {
        HKEY root;
        DWORD type;
        CStringW command;
        bool found;
    } cases[] = {
        {HKEY_CURRENT_USER, REG_SZ, LR"("C:\Program Files\My Tools\a+b (1).exe" /quiet)", true},
        {HKEY_LOCAL_MACHINE, REG_SZ, LR"(C:\Program Files\My Tools\a+b (1).exe /quiet)", true},
        {HKEY_CURRENT_USER, REG_SZ, LR"(c:\PROGRAM FILES\my tools\A+B (1).EXE)", true},
        {HKEY_CURRENT_USER, REG_EXPAND_SZ, LR"("%TOOLS%\a+b (1).exe")", true},
        {HKEY_CURRENT_USER, REG_SZ, LR"("%TOOLS%\a+b (1).exe")", false},
        {HKEY_CURRENT_USER, REG_SZ, LR"(viewer.exe "C:\Program Files\My Tools\a+b (1).exe")", false},
        {HKEY_CURRENT_USER, REG_BINARY, PROGRAM, false},
    };
    for (const auto& [root, type, command, found] : cases)
    {
        // The machine's key holds a value of Wine's own, which stays.
        const bool isNew = !HasRunKey(root);
        RegSetKeyValueW(root, RUN_KEY, L"Empty", REG_SZ, L"", sizeof(wchar_t));
        RegSetKeyValueW(root, RUN_KEY, L"Tool", type, command.GetString(), (command.GetLength() + 1) * sizeof(wchar_t));
        EXPECT_EQ(StartsAtLogon(), found) << ToUtf8(command);
        EXPECT_EQ(StartsAtLogon(*cf::GetModulePath(nullptr)), false);
        for (const wchar_t* name : {L"Empty", L"Tool"})
            RegDeleteKeyValueW(root, RUN_KEY, name);
        if (isNew)
            RegDeleteKeyW(root, RUN_KEY);
    }
}

TEST(StartupSearch, FollowsLinksInBothStartupFoldersPastABrokenOne)
{
    ASSERT_OK(CoInitialize(nullptr));
    for (const int folderId : {CSIDL_STARTUP, CSIDL_COMMON_STARTUP})
    {
        wchar_t folder[MAX_PATH];
        ASSERT_OK(SHGetFolderPathW(nullptr, folderId | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder));
        const CStringW broken = WriteTestFile(cf::JoinPath(folder, L"1 broken.lnk"), "no link");
        const CStringW link = cf::JoinPath(folder, L"2 tool.lnk");
        WriteLink(link, CStringW(PROGRAM).MakeUpper());
        EXPECT_EQ(StartsAtLogon(), true);
        DeleteFileW(link);
        EXPECT_EQ(StartsAtLogon(), false);

        const CStringW named = WriteTestFile(cf::JoinPath(folder, L"A+B (1).EXE - Shortcut.lnk"), "no link");
        EXPECT_EQ(StartsAtLogon(), true);
        DeleteFileW(named);
        DeleteFileW(broken);
    }
}

TEST(StartupSearch, GivesNoAnswerForALibraryOrOnceItIsStopped)
{
    const cf::CEvent stop;
    stop.Set();
    EXPECT_EQ(StartsAtLogon(LR"(C:\a.COM)"), false);
    EXPECT_EQ(StartsAtLogon(LR"(C:\a.exe\b.dll)"), std::nullopt);
    EXPECT_EQ(StartsAtLogon(PROGRAM, stop), std::nullopt);
}
} // namespace
