// The process that is measured. Each request ends with one answer; one that opens a window answers before that too,
// with the time of the call.

#include "bench/Protocol.h"
#include "host/CardInput.h"
#include "host/Library.h"
#include "host/NotificationServer.h"
#include "host/desktop/CrashReport.h"
#include "tocsin/Alert.h"
#include "tocsin/AppCard.h"
#include "tocsin/NotifyBridge.h"

#include <objbase.h>

#include <iostream>

namespace
{
// The result is computed before the alert is released, so the release is not part of the time.
// Only the first call in a process can include the loading of the library, which is why the
// benchmark starts a worker for each run.
double Load(const CStringW&)
{
    const double start = Now();
    const auto alert = CreateLibraryObject<IAlert>(OBJID_Alert);
    return Now() - start;
}

double ShowPopup(const CStringW&)
{
    const auto alert = CreateLibraryObject<IAlert>(OBJID_Alert);
    alert->SetCaption(QUESTION_CAPTION);
    alert->SetAlertType(AlertType::Warning);
    alert->SetThreatAreaHtml(QUESTION_CAPTION);
    alert->SetTitle(QUESTION_TITLE);
    alert->SetBriefDescription(QUESTION_TEXT);
    alert->SetButtons(AlertButtons::OkCancel, AlertButton::Ok);
    // Sent after the alert is set up, so the benchmark times Display alone. The value that Display
    // returns becomes the second answer.
    Answer(Now());
    return alert->Display();
}

double ShowCard(const CStringW& path)
{
    const CProperties card = CProperties::Create();
    ReadCardFile(path, card);
    const CProperties request = CProperties::Create();
    request.Set(CARDREQ_CARDDATA, card.Collection());
    const auto dialog = CreateLibraryObject<IAppCardDialog>(OBJID_AppCardDialog);

    HWND window = nullptr;
    Answer(Now());
    Check(dialog->ShowAppCard(0, request.Collection(), &window), "show the card");
    // Handles the card's messages until its window is gone. IsWindow has to be asked before each
    // GetMessageW, which would otherwise block once the last message has destroyed the window. A
    // quit message (0) or an error (-1) ends the loop too.
    for (MSG message; IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0;)
        DispatchMessageW(&message);
    return 0;
}

// The benchmark ends a server by ending its process.
double Serve(const CStringW&)
{
    // Static, so the server outlives this request and goes on serving while the worker waits for
    // further ones. A second "serve" finds the same object.
    static const CNotificationServer server;
    if (!server.IsServing())
        Fail("another process already serves this session's notifications");
    return 0;
}

// It stays until it is closed.
Ref<INotifyBridge> NewNotification()
{
    const auto bridge = CreateLibraryObject<INotifyBridge>(OBJID_NotifyBridge);
    bridge->SetCaption(L"Download protection");
    bridge->SetText(L"<li><h1>report.pdf is safe</h1></li><li>Thousands of people use this file.</li>");
    bridge->SetTimeout(0);
    return bridge;
}

void Display(INotifyBridge& bridge)
{
    if (bridge.Display(0) != NotifyStatus::Done)
        Fail("the notification could not be posted");
}

double Notify(const CStringW&)
{
    const auto bridge = NewNotification();
    Answer(Now());
    Display(*bridge);
    return 0;
}

// The time per post, each with a bridge of its own, over a connection that is already open.
double Post(const CStringW& countText)
{
    // Not displayed itself; it is held until the return so that the connection stays open while
    // the bridges in the loop come and go.
    const auto connection = NewNotification();
    const uint64_t count = ParseNumber(countText);
    const double start = Now();
    for (uint64_t posted = 0; posted < count; ++posted)
    {
        const auto bridge = NewNotification();
        bridge->SetOptionBool(NotifyOption::NoWait, true);
        Display(*bridge);
    }
    // A mean in milliseconds, meaningful for a count of at least 1. The benchmark may ask for 0 to
    // top up its queue, and ignores that answer.
    return (Now() - start) / static_cast<double>(count);
}

// Wine's GetProcessHandleCount always says 0.
double CountHandles(const CStringW&)
{
    // Handle values are multiples of 4, so 0x4000 / 4 = 4096 values are probed. A handle above
    // that is not counted, which makes the result fit for comparing two moments, not for an exact
    // total.
    constexpr LONG STEP = 4;
    constexpr LONG LAST = 0x4000;

    int count = 0;
    DWORD flags = 0;
    for (LONG value = STEP; value <= LAST; value += STEP)
        count += GetHandleInformation(LongToHandle(value), &flags);
    return count;
}

// The name is the first word of a request line. Whatever the function returns is sent by main as
// the final answer, so a function calls Answer itself only for the time of a call.
constexpr Named<double (*)(const CStringW& argument)> REQUESTS[] = {
    {"load", Load},     {"popup", ShowPopup}, {"card", ShowCard},        {"serve", Serve},
    {"notify", Notify}, {"post", Post},       {"handles", CountHandles},
};
} // namespace

int main()
try
{
    InstallCrashReport();
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Reads the name up to the first blank and the rest of the line as the argument, so a path may
    // contain spaces; Trim below removes the blank in front. The loop, and with it the worker,
    // ends when the input is closed.
    for (std::string name, argument; std::cin >> name && std::getline(std::cin, argument);)
    {
        const auto* request = std::ranges::find_if(REQUESTS, [&](const auto& known) { return known.name == name; });
        if (request == std::end(REQUESTS))
            Fail("there is no request " + name);
        Answer(request->value(FromUtf8(argument).Trim()));
    }
}
catch (const std::exception& error)
{
    PrintError(error.what());
    return EXIT_FAILURE;
}
