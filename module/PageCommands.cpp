#include "module/PageCommands.h"

#include "JsonValue.h"
#include "tocsin/WindowMessages.h"

#include <cf/Trace.h>

void TellCommandWindow(HWND commandWindow, HWND window, int number) noexcept
{
    PostMessageW(commandWindow, RWM_RUNPAGECOMMANDS, reinterpret_cast<WPARAM>(window), number);
}

void RunPageCommands(IHtmlPage* page, const CStringW& commands, HWND window, HWND commandWindow)
{
    if (!commandWindow)
        return;

    json::value answer;
    if (page && !commands.IsEmpty())
    {
        const json::value arguments = json::array({commands});
        TraceIfFailed(page->CallScriptResult("submitCommands", arguments, true, answer));
        TraceIfFailed(page->CallScript("runCommands", arguments));
    }
    TellCommandWindow(commandWindow, window, JsonToInt(answer, 0));
}
