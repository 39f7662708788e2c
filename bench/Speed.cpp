/*
 * Measures loading, showing windows and posting by driving child processes, and prints the figures
 * against their targets. A child that is asked for a window first answers with the time of the
 * call; CSighting then times the frames on the screen, and a second answer ends the request. Times
 * from two processes are subtracted from each other, so both must read the same clock.
 * MeasureWindows times the task dialog first, because the limits for the other windows are derived
 * from it. plan.runs must be at least 1, since Median needs a sample.
 */
#include "Measurements.h"
#include "Protocol.h"
#include "Report.h"
#include "Sighting.h"
#include "host/Command.h"

#include <cf/Guard.h>
#include <cf/Paths.h>

namespace
{
constexpr double LOAD_MS = 50;
// A factor named after a window multiplies the task dialog's time: at 100 ms, a cold popup may
// take 400 ms and the card 150 ms.
constexpr double COLD_POPUP_FACTOR = 4;
constexpr double CARD_FACTOR = 1.5;
constexpr double SLIDE_FRAMES_PER_SECOND = 50;
constexpr double POSTS_PER_SECOND = 300;
constexpr double LONG_QUEUE_FACTOR = 2;
constexpr double MANY_ITEMS_MS = 1000;
constexpr double MANY_ITEMS_FACTOR = 15;
constexpr double RESPONSIVE_MS = 100;
constexpr int POSTS_PER_SAMPLE = 10;

// The times count from the call.
struct Showing
{
    // A reading of the clock, unlike the two frame times, which are distances from it.
    double call;
    double firstFrame;
    double lastFrame;
    double framesPerSecond;
};

Showing Watch(const CChild& caller, const CChild& owner)
{
    // This answer is sent just before the window is asked for, so it has to be read before the
    // search for the window begins.
    const double call = caller.Read();
    CSighting window(owner);
    window.WatchUntilAtRest();
    return {call, window.FirstFrame() - call, window.LastFrame() - call, window.FramesPerSecond()};
}

// Windows come one at a time: between two, the engine has a moment to prepare its next page.
Showing Show(const CChild& caller, const std::string& request, const CChild& owner)
{
    constexpr DWORD PAUSE_MS = 300;

    caller.Send(request);
    const Showing showing = Watch(caller, owner);
    // The sighting has asked the window to close by now, so the final answer can come. It must be
    // taken off even though its value is not used, or the next Watch would read it as the time of
    // a call.
    caller.Read();
    Sleep(PAUSE_MS);
    return showing;
}

// The first showing starts the browser, and does not count.
std::vector<Showing> ShowWarm(int runs, const CChild& caller, const std::string& request, const CChild& owner)
{
    Show(caller, request, owner);
    std::vector<Showing> showings(runs);
    std::ranges::generate(showings, [&] { return Show(caller, request, owner); });
    return showings;
}

double MedianFigure(const std::vector<Showing>& showings, double Showing::* figure)
{
    std::vector<double> samples(showings.size());
    // The pointer to member serves as the function, so one helper extracts whichever figure is
    // wanted. The samples have their full size beforehand because transform writes through the
    // iterator without growing the vector.
    std::ranges::transform(showings, samples.begin(), figure);
    return Median(std::move(samples));
}

// Answers the yardstick: the time from the start of the process.
double MeasureTaskDialog(const Plan& plan)
{
    std::vector<double> fromCall, fromStart;
    for (int run = 0; run < plan.runs; ++run)
    {
        const double start = Now();
        const CChild dialog(TASK_DIALOG);
        const Showing showing = Watch(dialog, dialog);
        fromCall.push_back(showing.firstFrame);
        // With the call 40 ms after the start and the first frame 120 ms after the call, this
        // gives 160 ms.
        fromStart.push_back(showing.call - start + showing.firstFrame);
    }
    PrintRow("Task dialog: call to first paint", Median(fromCall), "ms");
    PrintRow("Task dialog: process start to first paint", Median(fromStart), "ms");
    return Median(fromStart);
}

void MeasurePopup(const Plan& plan, double taskDialog)
{
    // Each run gets a worker of its own, so no browser from an earlier showing in the same worker
    // can help. The warm figure below keeps one worker for all its runs.
    const double cold = MedianOf(plan.runs, [] {
        const CChild worker(WORKER);
        return Show(worker, "popup", worker).lastFrame;
    });
    const CChild worker(WORKER);
    const double warm = MedianFigure(ShowWarm(plan.runs, worker, "popup", worker), &Showing::lastFrame);
    PrintRow("Popup: Display to fully drawn, browser running", warm, "ms", AtMost(taskDialog));
    PrintRow("Popup: the same with a cold browser", cold, "ms", AtMost(COLD_POPUP_FACTOR * taskDialog));
}

void MeasureNotification(const Plan& plan, double taskDialog)
{
    const CChild server(WORKER), producer(WORKER);
    // The server must have answered before the producer posts. The call is then timed in the
    // producer, but the window is looked for in the server, which owns it.
    server.Ask("serve");
    const auto showings = ShowWarm(plan.runs, producer, "notify", server);
    PrintRow("Notification: post to first frame, across processes", MedianFigure(showings, &Showing::firstFrame), "ms",
             AtMost(taskDialog));
    PrintRow("Notification: frames of the slide", MedianFigure(showings, &Showing::framesPerSecond), "/s",
             AtLeast(SLIDE_FRAMES_PER_SECOND));
}

void MeasureCard(const Plan& plan, double taskDialog)
{
    const CChild worker(WORKER);
    const std::string request = "card " + ToUtf8(InstalledPath(LR"(examples\file-details.json)"));
    const auto showings = ShowWarm(plan.runs, worker, request, worker);
    // The same showings serve both rows: the first frame is the card as it appears, the last one
    // follows the facts that are filled in later.
    PrintRow("File-details card: ShowAppCard to drawn, browser running", MedianFigure(showings, &Showing::firstFrame),
             "ms", AtMost(CARD_FACTOR * taskDialog));
    PrintRow("File-details card: until the late facts are drawn too", MedianFigure(showings, &Showing::lastFrame),
             "ms");
}

// Answers the request that shows it.
std::string WriteThreatCard(int itemCount)
{
    Json items = Json::array();
    for (int item = 0; item < itemCount; ++item)
        items.push_back(
            {{"category", "file"}, {"path", R"(C:\Data\copy)" + std::to_string(item) + ".exe"}, {"state", "done"}});
    const Json threat = {{"type", "standard"}, {"name", "Worm.Sample"}, {"state", "removed"}, {"items", items}};
    const Json card = {{"kind", "signature"}, {"detectionType", 1}, {"threat", threat}};

    // Every call writes the same file and returns the same request, so a card must have been
    // measured before the next is written.
    const CStringW path = cf::ExpandPathVariable(LR"(%DATADIR%\bench-threat.json)").value();
    Check(cf::ReplaceWholeFile(path, card.dump()), "write the threat");
    return "card " + ToUtf8(path);
}

double TimeToAnswerKey(const CChild& worker, const std::string& request)
{
    worker.Ask(request);
    // Declared before the sighting and so destroyed after it: the window is first asked to close,
    // and only then is the worker's last answer awaited. In the opposite order the wait would come
    // while the card is still open.
    const ScopeExit waitForEnd([&] { Guarded([&] { worker.Read(); }); });
    CSighting window(worker);
    window.WatchUntilAtRest();
    return window.TimeToAnswerKey();
}
} // namespace

void MeasureLoading(const Plan& plan)
{
    int browsers = 0;
    const double time = MedianOf(plan.runs, [&] {
        constexpr DWORD BROWSER_START_MS = 300;

        const CChild worker(WORKER);
        const double loading = worker.Ask("load");
        // Gives a browser that was started in the background time to appear before the worker is
        // searched for one. The pause lies outside the time returned.
        Sleep(BROWSER_START_MS);
        browsers += worker.Browser().has_value();
        return loading;
    });
    PrintRow("Load the library and create an alert", time, "ms", AtMost(LOAD_MS));
    PrintRow("Browsers started by that", browsers, "", AtMost(0));
}

void MeasureWindows(const Plan& plan)
{
    // Measured from the start of its process, which is the more generous yardstick: the popup, for
    // instance, is timed from its call only.
    const double taskDialog = MeasureTaskDialog(plan);
    MeasurePopup(plan, taskDialog);
    MeasureNotification(plan, taskDialog);
    MeasureCard(plan, taskDialog);
}

void MeasureThreat(const Plan& plan)
{
    const CChild worker(WORKER);
    const auto timeOf = [&](const std::string& request) {
        return MedianFigure(ShowWarm(plan.runs, worker, request, worker), &Showing::lastFrame);
    };
    // The showings with few items are finished before the next line overwrites the file.
    const double few = timeOf(WriteThreatCard(plan.fewItems));
    const std::string request = WriteThreatCard(plan.manyItems);
    const double many = timeOf(request);
    const double answer = MedianOf(plan.runs, [&] { return TimeToAnswerKey(worker, request); });

    const std::string label = "Threat of " + std::to_string(plan.manyItems) + " items: ";
    PrintRow(label + "ShowAppCard to fully drawn", many, "ms", AtMost(MANY_ITEMS_MS));
    PrintRow(label + "against " + std::to_string(plan.fewItems), many / few, "x", AtMost(MANY_ITEMS_FACTOR));
    PrintRow(label + "a key to its frame", answer, "ms", AtMost(RESPONSIVE_MS));
}

// The first notification stays on screen, so all the others wait.
void MeasurePosting(const Plan& plan)
{
    const CChild server(WORKER), producer(WORKER);
    server.Ask("serve");

    int queued = 0;
    const auto post = [&](int count) {
        // Counts what has been posted so far, samples included, so that costAt knows how many are
        // lacking.
        queued += count;
        return producer.Ask("post " + std::to_string(count));
    };
    const auto costAt = [&](int length) {
        // Tops the queue up and ignores the cost. With a short queue of 10 and 5 runs, 1 + 9 posts
        // are followed by 50 samples; a long queue of 200 then needs 140 more. The plan must keep
        // the long queue at least 10 posts per run above the short one, or the count turns
        // negative.
        post(length - queued);
        return MedianOf(plan.runs, [&] { return post(POSTS_PER_SAMPLE); });
    };

    post(1);
    // Waits until the first notification has finished appearing, so that its drawing does not
    // disturb the timing of the posts.
    CSighting front(server);
    front.WatchUntilAtRest();
    const double shortCost = costAt(plan.shortQueue);
    const double longCost = costAt(plan.longQueue);

    const std::string label = "Posting to a queue of " + std::to_string(plan.longQueue);
    // A cost of 2 ms per post makes 500 posts a second.
    PrintRow(label, MS_PER_SECOND / longCost, "/s", AtLeast(POSTS_PER_SECOND));
    PrintRow(label + ": cost against " + std::to_string(plan.shortQueue), longCost / shortCost, "x",
             AtMost(LONG_QUEUE_FACTOR));
}
