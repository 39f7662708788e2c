/*
 * Gives tests their common ground: polling with a deadline, paths into the test's folders,
 * whole-file reads and writes, settings, and the capture of traces. Waiting rests on one polling
 * loop, which the clipboard helper uses too. The helpers report trouble as failures of the running
 * test where they can, so callers seldom check results themselves.
 */
#include "TestSupport.h"

#include <cf/Settings.h>
#include <cf/Sync.h>

#include <cstdlib>

bool WaitUntil(const std::function<bool()>& condition)
{
    constexpr DWORD POLL_MS = 10;
    // The condition is tested before the deadline, so one that already holds returns without a
    // wait, and one that comes true during the last pause still counts.
    for (const ULONGLONG deadline = GetTickCount64() + PATIENCE_MS; !condition(); cf::CWaiter::Wait({}, POLL_MS))
    {
        if (GetTickCount64() > deadline)
            return false;
    }
    return true;
}

CStringW StagePath(const wchar_t* name)
{
    return cf::JoinPath(cf::GetFrameworkDirectory().value(), name);
}

CStringW DataPath(const wchar_t* name)
{
    return cf::JoinPath(cf::ExpandPathVariable(L"%DATADIR%").value(), name);
}

CStringW TempPath(const wchar_t* name)
{
    return cf::JoinPath(_wgetenv(L"TOCSIN_TEST_TEMP"), name);
}

CStringW ProgramPath(const wchar_t* name)
{
    return cf::JoinPath(cf::GetModuleDirectory(nullptr).value(), name);
}

CStringW SourcePath(const wchar_t* name)
{
    // Wine maps Z: to the root of the Unix file system, so /src/tocsin with the name docs becomes
    // Z:\src\tocsin\docs.
    CStringW path = cf::JoinPath(L"Z:" + FromUtf8(TOCSIN_SOURCE_FOLDER), name);
    path.Replace(L"/", L"\\");
    return path;
}

std::vector<std::filesystem::path> InstalledFiles()
{
    namespace fs = std::filesystem;
    const fs::path stage = cf::GetFrameworkDirectory()->GetString();
    std::vector<fs::path> files;
    std::error_code failure;
    // The error_code overloads keep the walk from throwing. An error ends the loop and fails the
    // test below, and the files found so far are still returned.
    for (auto entry = fs::recursive_directory_iterator(stage, failure); !failure && entry != fs::end(entry);
         entry.increment(failure))
    {
        const fs::path relative = entry->path().lexically_relative(stage);
        // Kept apart from the walk's own error: a file that vanishes before it is looked at just
        // counts as no regular file, and the walk goes on.
        std::error_code gone;
        if (*relative.begin() == L"data")
            entry.disable_recursion_pending();
        else if (entry->is_regular_file(gone) && relative.extension() != L".tmp")
            files.push_back(relative);
    }
    EXPECT_FALSE(failure) << failure.message();
    return files;
}

CStringW WriteTestFile(const CStringW& path, std::string_view content)
{
    EXPECT_OK(cf::ReplaceWholeFile(path, content)) << ToUtf8(path);
    return path;
}

std::string ReadTestFile(const CStringW& path)
{
    std::string content;
    cf::ReadWholeFile(path, content);
    return content;
}

namespace
{
// Returns void because the ASSERT macros leave the function with a plain return. A failed step
// therefore skips the later ones, and nothing is saved after a failed write.
void WriteSettingWith(const wchar_t* path, const std::function<HRESULT(cf::ISettingsKey&)>& write)
{
    Ref<cf::ISettingsManager> settings;
    Ref<cf::ISettingsKey> key;
    ASSERT_OK(cf::CreateObject(cf::OBJID_SettingsManager, settings));
    ASSERT_OK(settings->CreateKey(path, &key));
    ASSERT_OK(write(*key));
    ASSERT_OK(settings->SaveKey(key.Get()));
}
} // namespace

void WriteSetting(const wchar_t* path, const wchar_t* name, DWORD value)
{
    WriteSettingWith(path, [&](cf::ISettingsKey& key) { return key.SetDword(name, value); });
}

void WriteTextSetting(const wchar_t* path, const wchar_t* name, const wchar_t* text)
{
    WriteSettingWith(path, [&](cf::ISettingsKey& key) { return key.SetString(name, text); });
}

std::string ErrorReports()
{
    return ReadTestFile(DataPath(L"error-reports.jsonl"));
}

// The file is shared for reading, so that the text can be read while the capture still runs.
CTraceCapture::CTraceCapture()
    : m_path(TempPath(L"trace.txt")),
      m_file(CreateFileW(m_path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr)),
      m_hErrors(GetStdHandle(STD_ERROR_HANDLE))
{
    EXPECT_TRUE(m_file);
    SetEnvironmentVariableW(L"TOCSIN_TRACE", L"5");
    SetStdHandle(STD_ERROR_HANDLE, m_file.Get());
}

void CTraceCapture::Stop()
{
    // A test may stop early, and the destructor then calls this a second time.
    if (!m_file)
        return;
    // The old handle is put back before the file closes, so that standard error never names a
    // closed handle.
    SetStdHandle(STD_ERROR_HANDLE, m_hErrors);
    m_file.Reset();
}

std::string CTraceCapture::Text() const
{
    return ReadTestFile(m_path);
}

// Another program may hold the clipboard for a moment.
void CEmptyClipboard::Empty()
{
    if (!WaitUntil([] { return OpenClipboard(nullptr); }))
    {
        ADD_FAILURE() << "The clipboard stays held";
        return;
    }
    EmptyClipboard();
    CloseClipboard();
}
