/*
 * Sends a command to the session's main window process over a named IPC channel.
 * LaunchAppCardInMainWindow wraps a copy of the card in a request and hands it to LaunchUiCommand,
 * which passes on the right to the foreground, waits for the process to be ready, connects with
 * retries, writes the command's keys into the message and sends it. One abort handle runs through
 * the waits, and S_FALSE from any of them ends the call before a message is sent.
 */
#include "appcard/services/SharedStub.h"

#include "module/Collections.h"
#include "module/Desktop.h"
#include "module/IpcManager.h"
#include "tocsin/AppCard.h"
#include "tocsin/MainWindowProtocol.h"
#include "tocsin/ObjectIds.h"

#include <cf/Guard.h>
#include <cf/Sync.h>
#include <cf/Text.h>

#include <shellapi.h>

namespace
{
constexpr DWORD READY_GLANCE_MS = 100;
constexpr DWORD READY_PATIENCE_MS = 10'000;

struct RetryPlan
{
    DWORD intervalMs;
    int attempts;
};

// The attempts include the first, and the interval is waited only between two of them: RETRY_USUAL
// waits at most 59 times 5 s, about 295 s, and RETRY_INSTALLING 44 times 1 s, besides the time
// that connecting takes.
constexpr RetryPlan RETRY_NEVER{0, 1};
constexpr RetryPlan RETRY_USUAL{5000, 60};
constexpr RetryPlan RETRY_INSTALLING{1000, 45};

// Commands that the main window knows as a parameter of another.
struct SpecialCommand
{
    GUID given;
    GUID sent;
    GUID parameter;
};

constexpr GUID COMMAND_CONTAINER = "{34291544-A696-48CA-A4A0-87AAB19949F6}"_guid;
constexpr GUID COMMAND_CONTAINED = "{5ABC34AE-1037-4F5D-BF93-B2B74C80B5F7}"_guid;
constexpr GUID COMMAND_PRESET = "{D657B738-5061-433A-9F52-C8A2A9E831DF}"_guid;

// Looked up by `given`: COMMAND_CONTAINED and COMMAND_CONTAINER both go out as COMMAND_CONTAINER
// with COMMAND_CONTAINED as the parameter.
constexpr SpecialCommand SPECIAL_COMMANDS[] = {
    {COMMAND_CONTAINED, COMMAND_CONTAINER, COMMAND_CONTAINED},
    {COMMAND_CONTAINER, COMMAND_CONTAINER, COMMAND_CONTAINED},
    {COMMAND_PRESET, COMMAND_PRESET, "{0B373551-AADD-451B-B1AB-A6AD72097AD5}"_guid},
};

void LetMainWindowComeForward()
{
    // Stays 0 when no window of the class exists. A failure here is only traced, and the launch
    // goes on.
    DWORD processId = 0;
    GetWindowThreadProcessId(FindWindowExW(HWND_MESSAGE, nullptr, MAINWINDOW_CLASS, nullptr), &processId);
    if (!processId || !AllowSetForegroundWindow(processId))
        TraceInfo(L"The main window process (%lu) cannot be given the foreground", processId);
}

bool HasInstallSwitch()
{
    int count = 0;
    const UniqueLocal<wchar_t**> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    return std::any_of(arguments.Get(), arguments.Get() + count, [](const CStringW& argument) {
        return argument.CompareNoCase(L"/install") == 0 || argument.CompareNoCase(L"-install") == 0;
    });
}

RetryPlan PlanFor(const CProperties& arguments)
{
    // A missing launch mode counts as Retry. SingleAttempt wins even over an install switch on the
    // command line.
    const LaunchMode mode = arguments.Get(STUBKEY_LAUNCHMODE).value_or(LaunchMode::Retry);
    if (mode == LaunchMode::SingleAttempt)
        return RETRY_NEVER;
    return mode == LaunchMode::Install || HasInstallSwitch() ? RETRY_INSTALLING : RETRY_USUAL;
}

// False when the wait was cut short. A process that is absent, or slow to say that it is ready, is tried anyway.
bool AwaitReadiness(HANDLE abort)
{
    const UniqueHandle ready(
        OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, Formatted(MAINWINDOW_READY_EVENT, GetCurrentSessionId())));
    if (!ready || WaitForSingleObject(ready.Get(), READY_GLANCE_MS) == WAIT_OBJECT_0)
        return true;

    // The ready event comes first in the list, so its signal gives WAIT_OBJECT_0 and an abort the
    // value after it. A wait that fails counts as cut short too.
    const DWORD outcome = cf::CWaiter::Wait({ready.Get(), abort}, READY_PATIENCE_MS);
    return outcome == WAIT_OBJECT_0 || outcome == WAIT_TIMEOUT;
}

// S_FALSE, without a channel, when the wait was cut short.
HRESULT Connect(RetryPlan plan, HANDLE abort, Ref<cf::IIpcClientChannel>& channel)
{
    Ref<cf::IIpcManager> manager;
    RETURN_HR_IF(E_FAIL, FAILED(LoadIpcManager(manager)));

    const CStringW name = Formatted(MAINWINDOW_CHANNEL, GetCurrentSessionId());
    for (int attempt = 1;; ++attempt)
    {
        const HRESULT result = manager->Connect(name, &channel);
        if (SUCCEEDED(result) || attempt == plan.attempts)
            return result;
        // Only the abort handle is waited on, so a timeout means that the interval has passed and
        // the next attempt is due.
        RETURN_HR_IF_EXPECTED(S_FALSE, cf::CWaiter::Wait({abort}, plan.intervalMs) != WAIT_TIMEOUT);
    }
}

void WriteCommand(GUID& command, const CProperties& message)
{
    const auto* special = std::ranges::find(SPECIAL_COMMANDS, command, &SpecialCommand::given);
    if (special != std::end(SPECIAL_COMMANDS))
    {
        command = special->sent;
        message.Set(STUBKEY_PARAMETER, special->parameter);
    }
    message.Set(STUBKEY_COMMAND, command);
}
} // namespace

HRESULT LaunchUiCommand(GUID& command, const CProperties& arguments, HANDLE abort)
{
    return Guarded([&] {
        // Stands in for a missing abort handle, so that the waits below have a valid one. It is
        // not signalled, and must live until the last wait is over.
        const cf::CEvent never;
        const HANDLE cancel = abort ? abort : never.Handle();
        LetMainWindowComeForward();
        RETURN_HR_IF_EXPECTED(S_FALSE, !AwaitReadiness(cancel));

        Ref<cf::IIpcClientChannel> channel;
        RETURN_IF_FAILED(Connect(PlanFor(arguments), cancel, channel));
        RETURN_HR_IF_EXPECTED(S_FALSE, !channel);

        const CProperties message = arguments ? arguments : CProperties::Create();
        WriteCommand(command, message);

        CProperties reply;
        const HRESULT sent = channel->Send(STUBMSG_COMMAND, message.Collection(), reply.Put());
        // The channel is disconnected even when sending has failed, and the error of Send then
        // takes precedence.
        const HRESULT disconnected = channel->Disconnect();
        return TraceIfFailed(FAILED(sent) ? sent : disconnected);
    });
}

HRESULT LaunchAppCardInMainWindow(const CProperties& card, HANDLE abort)
{
    RETURN_HR_IF(E_POINTER, !card);
    const auto copy = Guarded(CProperties::Create);
    const auto request = Guarded(CProperties::Create);
    RETURN_HR_IF(E_NOINTERFACE, !copy || !request);

    CopyKeyValueCollection(copy, card);
    RETURN_HR_IF(E_FAIL, !request->SetObject(CARDREQ_CARDDATA.id, copy.Collection()));

    // A local variable, because LaunchUiCommand may write another id into it.
    GUID command = OBJID_AppCardDialog;
    return LaunchUiCommand(command, request, abort);
}
