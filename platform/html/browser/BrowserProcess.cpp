#include "BrowserProcess.h"

#include <cf/Guard.h>
#include <cf/Text.h>

#include <random>

namespace
{
constexpr const wchar_t* BROWSER_SETTING = L"CRVHTML_BROWSER";
constexpr const wchar_t* EDGE_KEY = LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\msedge.exe)";
constexpr const wchar_t* UNIX_BROWSER = L"/usr/bin/chromium-headless-shell";

BrowserFlags CommonFlags()
{
    return {
        L"--remote-debugging-pipe",
        L"--disable-gpu",
        L"--disable-software-rasterizer",
        L"--disable-background-networking",
        L"--disable-component-update",
        L"--disable-sync",
        L"--disable-quic",
        L"--no-first-run",
        L"--no-proxy-server",
        L"--host-resolver-rules=MAP * ~NOTFOUND",
        L"--disable-lcd-text",
        Formatted(L"--force-device-scale-factor=%hs", std::to_string(DeviceScale())),
    };
}

bool IsUnixPath(const CStringW& path)
{
    return path.View().starts_with(L'/');
}

bool Exists(const CStringW& path)
{
    return GetFileAttributesW(IsUnixPath(path) ? WindowsPathOfUnixFile(path) : path) != INVALID_FILE_ATTRIBUTES;
}

CStringW BrowserPath()
{
    wchar_t path[MAX_PATH] = {};
    if (const DWORD length = GetEnvironmentVariableW(BROWSER_SETTING, path, MAX_PATH); length != 0)
        return path;

    DWORD size = sizeof path;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, EDGE_KEY, nullptr, RRF_RT_REG_SZ, nullptr, path, &size) == ERROR_SUCCESS)
        return CStringW(path).Trim(L"\"");
    return UNIX_BROWSER;
}

// As CommandLineToArgvW reads it: backslashes are special only before a quotation mark.
CStringW Quoted(const CStringW& argument)
{
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t character : argument.View())
    {
        if (character == L'"')
            quoted.append(backslashes + 1, L'\\');
        backslashes = character == L'\\' ? backslashes + 1 : 0;
        quoted += character;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}
} // namespace

double DeviceScale() noexcept
{
    static const double scale = [] {
        const HDC screen = GetDC(nullptr);
        const ScopeExit release([&] { ReleaseDC(nullptr, screen); });
        return std::max(1.0, static_cast<double>(GetDeviceCaps(screen, LOGPIXELSX)) / USER_DEFAULT_SCREEN_DPI);
    }();
    return scale;
}

HRESULT StartBrowser(BrowserProcess& browser)
{
    const CStringW path = BrowserPath();
    if (!Exists(path))
    {
        TraceError(L"No window can be shown: the browser \"%s\" is missing. Install Edge (under Wine, "
                   L"chromium-headless-shell) or name a browser in %s.",
                   path, BROWSER_SETTING);
        return HR_FILE_NOT_FOUND;
    }

    TraceInfo(L"Starting the browser %s", path);
    return (IsUnixPath(path) ? StartUnixBrowser : StartWindowsBrowser)(path, CommonFlags(), browser);
}

CStringW NewProfileName()
{
    std::random_device random;
    return Formatted(L"crvhtml-%lu-%08x%08x", GetCurrentProcessId(), random(), random());
}

CStringW CommandLine(const std::vector<CStringW>& arguments)
{
    CStringW line;
    for (const CStringW& argument : arguments)
        line += Quoted(argument) + L' ';
    return line.TrimRight();
}
