#include "platform/html/browser/BrowserProcess.h"

#include <cf/Paths.h>
#include <cf/Text.h>

#include <thread>

namespace
{
void Relay(HANDLE from, HANDLE to)
{
    char bytes[4096];
    DWORD size = 0;
    while (ReadFile(from, bytes, sizeof bytes, &size, nullptr) && size != 0)
        WriteFile(to, bytes, size, &size, nullptr);
}
} // namespace

// Stands in for Edge, which Wine cannot run: a Windows program that takes Edge's flags, leaves a file in its
// profile, and passes its pipes on to the Unix browser. It never ends by itself.
int main(int count, char** arguments)
{
    ULONG commands = 0;
    ULONG replies = 0;
    for (const char* argument : std::span(arguments, count))
    {
        constexpr std::string_view PROFILE_FLAG = "--user-data-dir=";
        if (std::string_view(argument).starts_with(PROFILE_FLAG))
            cf::ReplaceWholeFile(FromUtf8(argument + PROFILE_FLAG.size()) + LR"(\Default\Preferences)", "{}");
        sscanf(argument, "--remote-debugging-io-pipes=%lu,%lu", &commands, &replies);
    }

    SetEnvironmentVariableW(L"CRVHTML_BROWSER", nullptr);
    BrowserProcess browser;
    if (FAILED(StartBrowser(browser)))
        return EXIT_FAILURE;

    const std::thread answers(Relay, browser.replies.Get(), ULongToHandle(replies));
    Relay(ULongToHandle(commands), browser.commands.Get());
    Sleep(INFINITE);
}
