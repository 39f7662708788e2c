#pragma once

#include <atlstr.h>
#include <cf/Handle.h>

#include <memory>
#include <vector>

// The browser that renders this process's pages: the DevTools pipe, and a leash whose closing kills it.
// The system closes the leash when this process ends, however that happens.
struct BrowserProcess
{
    // Declared first, so that a Windows browser's profile goes after the browser itself.
    std::shared_ptr<void> profile;
    UniqueHandle commands;
    UniqueHandle replies;
    UniqueHandle leash;
};

// Device pixels for each pixel of a page.
double DeviceScale() noexcept;

// The environment variable CRVHTML_BROWSER names the browser; otherwise it is Edge or, under Wine,
// Debian's chromium-headless-shell.
HRESULT StartBrowser(BrowserProcess& browser);

// The two ways to start one, for a Windows program and for a Unix program under Wine.
using BrowserFlags = std::vector<CStringW>;
HRESULT StartWindowsBrowser(const CStringW& path, BrowserFlags flags, BrowserProcess& browser);
HRESULT StartUnixBrowser(const CStringW& path, BrowserFlags flags, BrowserProcess& browser);

// Empty when this is not Wine.
CStringW WindowsPathOfUnixFile(const CStringW& unixPath);

CStringW NewProfileName();
CStringW CommandLine(const std::vector<CStringW>& arguments);
