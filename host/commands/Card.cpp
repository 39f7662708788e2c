/*
 * Shows a card from a request file through RunCardFile and returns when that does. The
 * CStandInUser is created first and stays in scope for the whole call.
 */
#include "CardOwner.h"
#include "Commands.h"
#include "StandInUser.h"

namespace
{
void Run(CArguments& arguments)
{
    const CardMode mode = arguments.TakeFlag(L"--modal") ? CardMode::Modal : CardMode::Modeless;
    const CStringW path = arguments.Take("FILE.json");
    arguments.ExpectEnd();

    const CStandInUser standIn(path, CStandInUser::Answer::Close);
    RunCardFile(path, mode);
}
} // namespace

const Command CARD_COMMAND{L"card", "[--modal] FILE.json",
                           "Shows an application card, and prints its notices to its owner and the user's action", Run};
