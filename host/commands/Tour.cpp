/*
 * Walks through STEPS in order and runs other commands on example requests, each introduced by a
 * line of narration. Show builds the arguments and calls the same run function that the command
 * line uses, so the next step starts when that command has returned. CStandInUser::PictureFolder
 * decides how the tour opens and closes: with a folder it announces a virtual display and ends by
 * naming where the screenshots are.
 */
#include "Commands.h"
#include "NotificationHold.h"
#include "StandInUser.h"

#include <cf/Paths.h>

namespace
{
// Runs a command on a request from the installation's examples.
void Show(const Command& command, const wchar_t* example, std::vector<CStringW> options = {})
{
    // The examples are found next to the running program, so the current directory does not
    // matter.
    const auto folder = cf::GetModuleDirectory(nullptr);
    if (!folder)
        Fail("cannot find the installation");

    // The request file goes in front of the options, as the command's first argument.
    options.insert(options.begin(), cf::JoinPath(cf::JoinPath(*folder, L"examples"), example));
    CArguments arguments(std::move(options));
    command.run(arguments);
}

struct Step
{
    const char* narration;
    // A plain function pointer lets the table be constexpr, so a step's lambda cannot capture
    // anything. The lambdas use the Command objects of other files only when a step runs, so the
    // order in which those are initialised does not matter.
    void (*run)();
};

// A command that opens windows holds a CStandInUser meanwhile, so that its step also runs without a display.
constexpr Step STEPS[] = {
    {"A popup alert asks what to do about a threat, and its caller gets the answer.",
     [] { Show(ALERT_COMMAND, L"alert.json"); }},
    {"The same object makes a plain message box.", [] { Show(ALERT_COMMAND, L"message-box.json"); }},
    {"A notification slides in beside the taskbar, and its producer hears what the user does.",
     [] { Show(NOTIFY_COMMAND, L"notification.json"); }},
    {"A producer can update its notification while it is on screen.", [] { Show(NOTIFY_COMMAND, L"progress.json"); }},
    {"During a hold notifications are dropped, and a summary follows when it ends.",
     [] { HoldNotificationsDuring([] { Show(NOTIFY_COMMAND, L"notification.json"); }); }},
    {"An application card tells what is known of a file, and its owner hears how it ended.",
     [] { Show(CARD_COMMAND, L"file-details.json"); }},
    {"Another advises on a download.", [] { Show(CARD_COMMAND, L"download.json"); }},
    {"A detection card says what was found and what is left to do.", [] { Show(CARD_COMMAND, L"signature.json"); }},
    {"The firewall asks about a connection, and answers by itself when time runs out.",
     [] { Show(CARD_COMMAND, L"firewall.json"); }},
};

void Run(CArguments& arguments)
{
    arguments.ExpectEnd();
    const auto folder = CStandInUser::PictureFolder();
    PrintLine(folder ? "There is no display, so the tour runs on a virtual one and answers by itself."
                     : "Answer or close each window to go on.");

    size_t number = 0;
    for (const Step& step : STEPS)
    {
        // The counter goes up before it is printed, so the first heading reads 1 of 9.
        PrintLine(ToUtf8(Formatted(L"\n%Iu of %Iu: %hs", ++number, std::size(STEPS), step.narration)));
        // Nothing is caught here, so a step that fails also ends the tour.
        step.run();
    }

    if (folder)
        PrintLine("\nA screenshot of each window is in " + ToUtf8(*folder));
    PrintLine("\nThat was the tour. --help lists the commands behind it.");
}
} // namespace

const Command TOUR_COMMAND{L"tour", "", "Shows each kind of window in turn. This is what runs without a command", Run};
