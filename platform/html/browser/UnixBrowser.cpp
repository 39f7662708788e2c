#include "BrowserProcess.h"
#include "ResourceBytes.h"

#include <cf/Guard.h>
#include <cf/Object.h>
#include <cf/Paths.h>
#include <cf/Text.h>

// The Windows half of launch.sh.
namespace
{
constexpr const wchar_t* SHELL = L"/bin/sh";
constexpr const wchar_t* TEMP_FOLDER = L"/tmp";
constexpr ULONGLONG LAUNCH_TIMEOUT_MS = 20'000;
constexpr DWORD POLL_INTERVAL_MS = 2;

void FreeOnProcessHeap(wchar_t* memory) noexcept
{
    HeapFree(GetProcessHeap(), 0, memory);
}

// A FIFO cannot be opened before the script has made it and holds its other end.
HRESULT OpenFifo(const CStringW& path, DWORD access, UniqueHandle& fifo)
{
    const ULONGLONG deadline = GetTickCount64() + LAUNCH_TIMEOUT_MS;
    for (;; Sleep(POLL_INTERVAL_MS))
    {
        fifo.Reset(CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
        if (fifo)
            return S_OK;
        RETURN_HR_IF(HR_TIMEOUT, GetTickCount64() > deadline);
    }
}

// Wine keeps a handle on the executable of each Unix program that it starts, which a process that starts a
// browser now and then would collect. This process never opens the shell itself, so every handle on it is one
// of those.
void CloseWhatWineKeepsOf(const CStringW& program)
{
    for (const HANDLE handle : cf::FindHandlesOnFile(cf::GetFinalPath(program)))
        CloseHandle(handle);
}

HRESULT RunLaunchScript(const CStringW& folder, const CStringW& browser, BrowserFlags arguments)
{
    arguments.insert(arguments.begin(), {L"sh", L"-c", FromUtf8(EmbeddedFile(L"LAUNCH.SH")), L"sh", folder, browser});
    CStringW line = CommandLine(arguments);

    STARTUPINFOW startup = {.cb = sizeof startup};
    PROCESS_INFORMATION process = {};
    const CStringW shell = WindowsPathOfUnixFile(SHELL);
    RETURN_LAST_ERROR_IF(!CreateProcessW(shell, line.GetBuffer(line.GetLength()), nullptr, nullptr, FALSE,
                                         DETACHED_PROCESS, nullptr, nullptr, &startup, &process));
    const UniqueHandle started(process.hProcess);
    const UniqueHandle thread(process.hThread);
    CloseWhatWineKeepsOf(shell);
    return S_OK;
}
} // namespace

CStringW WindowsPathOfUnixFile(const CStringW& unixPath)
{
    const auto convert =
        cf::GetExport<wchar_t* (*)(const char*)>(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name");
    const Unique<wchar_t*, FreeOnProcessHeap> path(convert ? convert(ToUtf8(unixPath).c_str()) : nullptr);
    return path.Get();
}

HRESULT StartUnixBrowser(const CStringW& path, BrowserFlags flags, BrowserProcess& browser)
{
    const CStringW name = NewProfileName();
    RETURN_IF_FAILED(RunLaunchScript(Formatted(L"%s/%s", TEMP_FOLDER, name), path, std::move(flags)));

    const CStringW folder = Formatted(LR"(%s\%s\)", WindowsPathOfUnixFile(TEMP_FOLDER), name);
    RETURN_IF_FAILED(OpenFifo(folder + L"replies", GENERIC_READ, browser.replies));
    RETURN_IF_FAILED(OpenFifo(folder + L"commands", GENERIC_WRITE, browser.commands));
    RETURN_IF_FAILED(OpenFifo(folder + L"leash", GENERIC_WRITE, browser.leash));

    DWORD written = 0;
    RETURN_LAST_ERROR_IF(!WriteFile(browser.leash.Get(), "\n", 1, &written, nullptr));
    return S_OK;
}
