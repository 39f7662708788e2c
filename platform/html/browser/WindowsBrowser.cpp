#include "BrowserProcess.h"

#include <cf/Guard.h>
#include <cf/Text.h>

#include <filesystem>
#include <span>

namespace
{
namespace fs = std::filesystem;

// A profile folder beside a lock file that the system deletes when this process ends. Nothing of ours runs
// after that, so the next start of any host removes the folders that have lost their lock.
class CProfileFolder
{
public:
    CProfileFolder() : m_path(fs::temp_directory_path() / NewProfileName().View())
    {
        m_hLock.Reset(CreateFileW(LockOf(m_path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        RemoveAbandoned(m_path.parent_path());
    }
    ~CProfileFolder()
    {
        Guarded([&] { Remove(m_path); });
    }

    const wchar_t* Path() const noexcept { return m_path.c_str(); }

private:
    static fs::path LockOf(fs::path folder) { return folder += L".lock"; }

    static void Remove(const fs::path& folder)
    {
        std::error_code stillInUse;
        fs::remove_all(folder, stillInUse);
    }

    static bool IsRealFolder(const WIN32_FIND_DATAW& entry) noexcept
    {
        return (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ==
               FILE_ATTRIBUTE_DIRECTORY;
    }

    static void RemoveAbandoned(const fs::path& parent)
    {
        WIN32_FIND_DATAW entry;
        const UniqueFind search(FindFirstFileW((parent / L"crvhtml-*").c_str(), &entry));
        for (bool found = static_cast<bool>(search); found; found = FindNextFileW(search.Get(), &entry))
        {
            const fs::path folder = parent / entry.cFileName;
            if (IsRealFolder(entry) && GetFileAttributesW(LockOf(folder).c_str()) == INVALID_FILE_ATTRIBUTES)
                Remove(folder);
        }
    }

    fs::path m_path;
    UniqueHandle m_hLock;
};

HRESULT CreateLeash(UniqueHandle& job)
{
    job.Reset(CreateJobObjectW(nullptr, nullptr));
    RETURN_LAST_ERROR_IF(!job);

    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    RETURN_LAST_ERROR_IF(
        !SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits));
    return S_OK;
}

// The process inherits these handles and no others.
HRESULT StartSuspended(const CStringW& path, CStringW line, std::span<HANDLE> inherited, PROCESS_INFORMATION& process)
{
    for (const HANDLE handle : inherited)
        RETURN_LAST_ERROR_IF(!SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));

    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<BYTE> storage(size);
    const auto attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    RETURN_LAST_ERROR_IF(!InitializeProcThreadAttributeList(attributes, 1, 0, &size));
    const ScopeExit deleteAttributes([&] { DeleteProcThreadAttributeList(attributes); });
    RETURN_LAST_ERROR_IF(!UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                                    inherited.size_bytes(), nullptr, nullptr));

    STARTUPINFOEXW startup = {.StartupInfo = {.cb = sizeof startup}, .lpAttributeList = attributes};
    RETURN_LAST_ERROR_IF(!CreateProcessW(path, line.GetBuffer(line.GetLength()), nullptr, nullptr, TRUE,
                                         CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                                         nullptr, &startup.StartupInfo, &process));
    return S_OK;
}

HRESULT StartOnLeash(const CStringW& path, const CStringW& line, std::span<HANDLE> inherited, HANDLE job)
{
    PROCESS_INFORMATION started = {};
    RETURN_IF_FAILED(StartSuspended(path, line, inherited, started));
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);

    if (!AssignProcessToJobObject(job, process.Get()))
    {
        const HRESULT failure = LastErrorResult();
        TerminateProcess(process.Get(), EXIT_FAILURE);
        return TraceIfFailed(failure);
    }
    ResumeThread(thread.Get());
    return S_OK;
}
} // namespace

HRESULT StartWindowsBrowser(const CStringW& path, BrowserFlags flags, BrowserProcess& browser)
{
    UniqueHandle browserReads;
    UniqueHandle browserWrites;
    RETURN_LAST_ERROR_IF(!CreatePipe(browserReads.Put(), browser.commands.Put(), nullptr, 0));
    RETURN_LAST_ERROR_IF(!CreatePipe(browser.replies.Put(), browserWrites.Put(), nullptr, 0));
    RETURN_IF_FAILED(CreateLeash(browser.leash));

    const auto profile = std::make_shared<CProfileFolder>();
    browser.profile = profile;

    HANDLE pipes[] = {browserReads.Get(), browserWrites.Get()};
    flags.insert(flags.begin(),
                 {path, L"--headless", L"--no-startup-window", L"--disable-extensions",
                  Formatted(L"--user-data-dir=%s", profile->Path()),
                  Formatted(L"--remote-debugging-io-pipes=%lu,%lu", HandleToULong(pipes[0]), HandleToULong(pipes[1]))});
    return StartOnLeash(path, CommandLine(flags), pipes, browser.leash.Get());
}
