/*
 * Picks a command from the table, runs it and turns its outcome into an exit code. wmain prepares
 * the process and hands the arguments to Run, which takes the help flags and the name and leaves
 * the rest to the command. Failures arrive back in wmain as exceptions and are printed there as
 * one line.
 */
#include "Commands.h"

#include <atlexcept.h>
#include <cf/Guard.h>

#include <objbase.h>

namespace
{
// In the order of the help text.
constexpr const Command* COMMANDS[] = {
    &TOUR_COMMAND,    &ALERT_COMMAND,      &NOTIFY_COMMAND,    &SERVE_COMMAND,   &CARD_COMMAND,
    &MESSAGE_COMMAND, &REPUTATION_COMMAND, &TELEMETRY_COMMAND, &FEATURE_COMMAND, &SETTING_COMMAND,
};

constexpr const wchar_t* DEFAULT_COMMAND = L"tour";

const Command* FindCommand(const CStringW& name)
{
    const auto* found = std::ranges::find_if(COMMANDS, [&](const Command* command) { return name == command->name; });
    return found == std::end(COMMANDS) ? nullptr : *found;
}

void PrintUsage(const Command& command)
{
    PrintLine("  tocsin " + ToUtf8(command.name) + " " + command.synopsis + "\n      " + command.summary);
}

void PrintHelp()
{
    PrintLine("Plays the security suite's processes, so that its alert provider can be run and seen.\n");
    for (const Command* command : COMMANDS)
        PrintUsage(*command);
}

void Run(CArguments arguments)
{
    // Taken before the name, because "-h" does not begin with "--" and would otherwise be taken
    // for one.
    const bool wantsHelp = arguments.TakeFlag(L"--help") || arguments.TakeFlag(L"-h");
    const auto name = arguments.TakeOptional();
    // Without a name, what is left can only be options, such as a lone "--modal". They are refused
    // here, before the default command can start.
    if (!name)
        arguments.ExpectEnd();

    // No arguments run the default command, "--help" alone lists all commands, and "alert --help"
    // shows the usage of one. An unknown name fails even with "--help".
    const Command* command = FindCommand(name.value_or(DEFAULT_COMMAND));
    if (name && !command)
        Fail("there is no command \"" + ToUtf8(*name) + "\"; try --help");
    else if (!name && (wantsHelp || !command))
        PrintHelp();
    else if (wantsHelp)
        PrintUsage(*command);
    else
        command->run(arguments);
}
} // namespace

int wmain(int count, wchar_t** arguments)
{
    // Has to come before the first window is created, since the setting affects how windows are
    // measured and scaled.
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Declared outside the try block, so COM is left only after the objects of the command have
    // been released, also when an exception unwinds them.
    const ScopeExit leaveApartment([] { CoUninitialize(); });
    try
    {
        Run(CArguments({arguments + 1, arguments + count}));
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        PrintError(error.what());
    }
    catch (const CAtlException& error)
    {
        PrintError(ToUtf8(Formatted(L"failed with 0x%08X", error.m_hr)));
    }
    return EXIT_FAILURE;
}
