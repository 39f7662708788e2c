#pragma once

#include <cf/Guid.h>
#include <cf/Handle.h>
#include <cf/Paths.h>
#include <cf/Result.h>
#include <cf/Text.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <ostream>

// Each test runs as a process of its own, with empty settings, a fresh data folder and a fresh temporary folder.

// Long enough for the most heavily loaded machine. Only a test that fails ever waits this long.
inline constexpr DWORD PATIENCE_MS = 60'000;

// Whether the condition came true. The calling thread's windows stay alive meanwhile.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

CStringW StagePath(const wchar_t* name);   // in the installation
CStringW DataPath(const wchar_t* name);    // in its data folder
CStringW TempPath(const wchar_t* name);    // in this test's own folder
CStringW ProgramPath(const wchar_t* name); // beside the test programs
CStringW SourcePath(const wchar_t* name);  // in the repository

// The installation's files, relative to it. Its data folder, which each run of the installation adds to, is left out:
// a test has a data folder of its own. So are temporary files, which only earlier test runs left there, and a file
// that goes while the walk passes it.
std::vector<std::filesystem::path> InstalledFiles();

// Creates the folders that are missing, and answers the path.
CStringW WriteTestFile(const CStringW& path, std::string_view content);

// Empty when there is no such file.
std::string ReadTestFile(const CStringW& path);

// A number of the shared settings store, where features are kept too.
void WriteSetting(const wchar_t* path, const wchar_t* name, DWORD value);
void WriteTextSetting(const wchar_t* path, const wchar_t* name, const wchar_t* text);

// The error reports that this test has caused, one JSON object a line.
std::string ErrorReports();

// The clipboard belongs to the desk, which later tests use too. A test that copies keeps it empty from its start to
// its end, as on a fresh desk, so that text which was there before cannot meet its wait for the copy.
class CEmptyClipboard
{
public:
    CEmptyClipboard() { Empty(); }
    ~CEmptyClipboard() { Empty(); }

    CEmptyClipboard(const CEmptyClipboard&) = delete;
    CEmptyClipboard& operator=(const CEmptyClipboard&) = delete;

    static void Empty();
};

// The traces of this process, from every library, while it lives. Each library reads the level at its first trace,
// so it is made before anything has traced.
class CTraceCapture
{
public:
    CTraceCapture();
    ~CTraceCapture() { Stop(); }

    CTraceCapture(const CTraceCapture&) = delete;
    CTraceCapture& operator=(const CTraceCapture&) = delete;

    void Stop();
    std::string Text() const;

private:
    const CStringW m_path;
    UniqueHandle m_file;
    const HANDLE m_hErrors;
};

#define EXPECT_OK(...) EXPECT_HRESULT_SUCCEEDED((__VA_ARGS__))
#define ASSERT_OK(...) ASSERT_HRESULT_SUCCEEDED((__VA_ARGS__))

namespace ATL
{
inline void PrintTo(const CStringW& text, std::ostream* out)
{
    *out << '"' << ToUtf8(text) << '"';
}
} // namespace ATL

inline void PrintTo(const GUID& guid, std::ostream* out)
{
    *out << ToUtf8(cf::GuidToString(guid));
}
