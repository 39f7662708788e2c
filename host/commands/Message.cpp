/*
 * Prints the HTML that the message center builds from a card's request file.
 */
#include "CardInput.h"
#include "Commands.h"
#include "Library.h"
#include "tocsin/MessageCenter.h"

namespace
{
void Run(CArguments& arguments)
{
    const CStringW path = arguments.Take("FILE.json");
    arguments.ExpectEnd();

    const CProperties alert = CProperties::Create();
    ReadCardFile(path, alert);

    const auto center = CreateLibraryObject<IAppCardMessageCenter>(OBJID_AppCardMessageCenter);
    // BuildMessage is not given the alert, so Process has to come first and on the same object.
    Check(center->Process(alert.Collection()), "complete the alert's data");
    Ref<cf::IValueObject> message;
    Check(center->BuildMessage(&message), "build the message");
    PrintLine(message->GetNarrowText());
}
} // namespace

const Command MESSAGE_COMMAND{L"message", "FILE.json", "Prints the message center's HTML for a card's request", Run};
