/*
 * Follows clicks from the counter that cards use, through the settings store, to the events that
 * the telemetry worker sends. Most tests fill the store with real flushes or handmade keys, run a
 * worker, and compare the events and what is left behind. Snapshots stand for the worker's walk
 * where a test needs to change the store between reading and deleting, and a store with a fault
 * shows what survives a key that cannot be had. The last tests run the worker beside a flushing
 * thread and in a process of its own.
 */
#include "TelemetrySupport.h"

#include "ObjectCreators.h"
#include "telemetry/clicks/CardElements.h"
#include "telemetry/clicks/KeySnapshot.h"
#include "telemetry/clicks/uiTelemetryHelper.h"
#include "tests/support/EmptyHandedFactory.h"
#include "tests/support/StagedLibrary.h"
#include "tocsin/TelemetryWorker.h"

#include <cf/CountedObject.h>
#include <cf/Telemetry.h>

#include <thread>

using namespace testing;

namespace
{
const CStringW COUNTERS = L"VHB\\Support\\Telemetry";
const CStringW FIRST_ELEMENT = CARD_ELEMENTS[0];

// Uses a counter of its own, so repeated calls add up only through the store. At least one time is
// needed, as a flush with nothing to write answers S_FALSE.
void Click(const wchar_t* element, std::initializer_list<ClickTime> times)
{
    uiTelemetryHelper counter;
    for (const ClickTime time : times)
        counter.RecordHit(element, time);
    EXPECT_EQ(counter.Flush(), S_OK);
}

void StoreElement(const CStringW& path, const SettingValues& values, const SettingValues& timestamps)
{
    StoreValues(COUNTERS + path, values);
    StoreValues(COUNTERS + path + L"\\timestamps", timestamps);
}

Texts RunWorker()
{
    EXPECT_EQ(StagedLibrary().Create<ITelemetryWorker>(OBJID_TelemetryWorker)->Run(), S_OK);
    return TakeEvents();
}

struct CSink final : CCountedObject<ITelemetryWorkerSink>
{
    HRESULT OnWorkerEvent(WorkerEvent event, cf::IObject*) override
    {
        events.push_back(static_cast<DWORD>(event));
        return S_OK;
    }

    std::vector<DWORD> events;
};
} // namespace

TEST(ClickCounter, FlushesAddUpInTheStore)
{
    uiTelemetryHelper counter;
    // A null element is not counted: the flush has nothing to write and does not even create the
    // key.
    counter.RecordHit(nullptr);
    EXPECT_EQ(counter.Flush(), S_FALSE);
    EXPECT_FALSE(FindKey(COUNTERS));

    Click(L"help", {10, 20, 20});
    counter.RecordHit(L"help", 40);
    counter.RecordHit(L"help", 50);
    counter.RecordHit(L"now");
    EXPECT_EQ(counter.Flush(), S_OK);
    // A flush empties the counter, so the same hits are not written twice.
    EXPECT_EQ(counter.Flush(), S_FALSE);

    const auto help = CKeySnapshot::Read(*SharedStore(), COUNTERS + L"\\Appcard\\help");
    EXPECT_THAT(help.Find<CStringW>(L"id"), Pointee(CStringW(L"help")));
    // Three hits came from the other counter and two from this one. The latest time, 50, is kept
    // beside them, and the repeated 20 stays as two timestamps.
    EXPECT_THAT(help.Find<DWORD>(L"hits"), Pointee(5));
    EXPECT_THAT(help.Find<uint64_t>(L"zzz"), Pointee(50));
    EXPECT_THAT(help.FindSubkey(L"timestamps")->ValuesOfKind<uint64_t>(), UnorderedElementsAre(10, 20, 20, 40, 50));

    const uint64_t now = cf::ReadQword(*FindKey(COUNTERS + L"\\Appcard\\now"), L"zzz").value();
    // Times are stored in milliseconds while _time64 gives seconds, hence the factor. The
    // tolerance covers the rounding and a slow machine.
    EXPECT_NEAR(static_cast<double>(now), static_cast<double>(_time64(nullptr)) * 1000, PATIENCE_MS);
}

TEST(ClickCounter, WritesWhatItCanOfAnElementWithOrWithoutTransactions)
{
    const CStringW element = COUNTERS + L"\\Appcard\\help";
    const struct
    {
        const char* what;
        bool hasTransactions;
        LostKey lostKey;
    } CASES[] = {
        {"without transactions", false, {}},
        {"without transactions or the timestamps key", false, {element + L"\\timestamps"}},
        {"without the timestamps key", true, {element + L"\\timestamps"}},
        {"with a timestamps key made as nothing", true, {element + L"\\timestamps", OBJ_OK}},
        {"without transactions, with a timestamps key made as nothing", false, {element + L"\\timestamps", OBJ_OK}},
    };
    for (const auto& row : CASES)
    {
        SCOPED_TRACE(row.what);
        // Without this the hits of the previous row would add to this one's, giving 4 instead of
        // 2.
        SharedStore()->DeleteKey(COUNTERS);
        WriteClicks(*MakeObject<CStoreWithFault>(row.hasTransactions, row.lostKey), L"help", {10, 20});

        const auto help = CKeySnapshot::Read(*SharedStore(), element);
        EXPECT_THAT(help.Find<CStringW>(L"id"), Pointee(CStringW(L"help")));
        EXPECT_THAT(help.Find<DWORD>(L"hits"), Pointee(2));
        EXPECT_THAT(help.Find<uint64_t>(L"zzz"), Pointee(20));

        const CKeySnapshot* timestamps = help.FindSubkey(L"timestamps");
        // Only the first row has an empty lost path, and so only there may the timestamps key
        // exist. In the other rows the element's own values must be written all the same.
        EXPECT_EQ(timestamps != nullptr, row.lostKey.path.IsEmpty());
        if (timestamps)
            EXPECT_THAT(timestamps->ValuesOfKind<uint64_t>(), UnorderedElementsAre(10, 20));
    }
}

TEST(TelemetryWorker, SendsEachDistinctClickOfAKnownElementAndDeletesEverything)
{
    const SettingValues oneClick = {{L"t", uint64_t{7}}};
    // The repeated 30 is sent once, and the times go out in ascending order: 10, then 30.
    Click(FIRST_ELEMENT, {30, 10, 30});
    // The section's name matches in any case and the key's own name does not matter, as the id
    // decides. The value that is no number is passed over, which leaves a=5.
    StoreElement(L"\\TRAYMENU\\a", {{L"id", L"quickScan"}}, {{L"t", uint64_t{5}}, {L"not a time", L"x"}});
    // An id, unlike a section, must match in case. This key and those below send nothing, for want
    // of a matching id, a time, an id that is text, or a known section, yet all of them are
    // deleted.
    StoreElement(L"\\TrayMenu\\wrong case", {{L"id", L"QUICKSCAN"}}, oneClick);
    StoreElement(L"\\TrayMenu\\no times", {{L"id", L"open"}}, {});
    StoreElement(L"\\TrayMenu\\open", {{L"id", DWORD{1}}}, oneClick);
    StoreElement(L"\\Unknown\\open", {{L"id", L"open"}}, oneClick);
    StoreValues(COUNTERS + L"\\Unknown\\a\\b\\c", oneClick);

    EXPECT_THAT(RunWorker(), ElementsAre("8509 1100 a=10", "8509 1100 a=30", "8509 401 a=5"));
    EXPECT_FALSE(FindKey(COUNTERS));
    EXPECT_THAT(RunWorker(), IsEmpty());
}

TEST(TelemetryWorker, IsNotMadeWithoutATelemetryService)
{
    const auto noService = HandBackNothingFor(cf::OBJID_TelemetryService);
    ::Ref<ITelemetryWorker> worker;
    // The worker asks for the service while it is made, so a missing one shows here and not at the
    // first run.
    EXPECT_EQ(CreateTelemetryWorkerObject(ITelemetryWorker::ID, worker.PutVoid(), nullptr), OBJERR_NOINTERFACE);
    EXPECT_FALSE(worker);
}

TEST(TelemetryWorker, SendsSearchRecordsBeforeClicks)
{
    const CStringW search = COUNTERS + L"\\CustomUI\\inproductsearch";
    // The error becomes the number after 8511, and MAXDWORD comes out as K=-1 because the count is
    // sent as a signed number.
    SettingValues whole = {{L"Keyword", L"caf\u00E9"}, {L"error", DWORD{9}}, {L"HelpResultCount", DWORD{MAXDWORD}}};
    // Numbers the fields 1 to 9 in the order of their letters. D, the keyword, falls between the
    // third and the fourth, so Selection is E=4.
    for (DWORD number = 0;
         const wchar_t* name : {L"LaunchSrc", L"TerminateSrc", L"SearchKeyCount", L"Selection", L"Action",
                                L"InProductResultCount", L"FileResultCount", L"WebResultCount", L"ActiveTab"})
        whole.emplace_back(name, ++number);
    StoreValues(search + L"\\1", whole);
    // The keyword is cut to 1023 characters, the Action that is no number is left out, and the
    // missing error is sent as 0.
    StoreValues(search + L"\\2", {{L"Keyword", std::wstring(2000, L'k')}, {L"Action", L"not a number"}});
    StoreValues(COUNTERS + L"\\CustomUI\\Unknown\\1", whole);
    Click(FIRST_ELEMENT, {1});

    EXPECT_THAT(RunWorker(), ElementsAre("8511 9 A=1 B=2 C=3 D=caf\u00E9 E=4 F=5 G=6 H=7 I=8 J=9 K=-1",
                                         "8511 0 D=" + std::string(1023, 'k'), "8509 1100 a=1"));
    EXPECT_FALSE(FindKey(COUNTERS));
}

TEST(TelemetryWorker, TellsItsSinkOfEveryRun)
{
    const auto sink = MakeObject<CSink>();
    auto worker = StagedLibrary().Create<ITelemetryWorker>(OBJID_TelemetryWorker);
    EXPECT_EQ(worker->SetSink(sink.Get()), S_OK);
    // The sink can be set once. Even null is refused afterwards, and the first sink goes on
    // hearing of the runs.
    EXPECT_EQ(worker->SetSink(nullptr), E_FAIL);

    worker->Run();
    worker->Run();
    // Neither run has anything to send, and each still reports one event.
    EXPECT_THAT(sink->events, ElementsAre(4, 4));

    // The worker has to go first, or it would still count as a live object of the library.
    worker.Reset();
    EXPECT_EQ(StagedLibrary().GetObjectCount(), 0u);
}

TEST(TelemetryWorker, WhatIsStoredAfterTheWalkStaysForTheNextRun)
{
    const CStringW search = COUNTERS + L"\\CustomUI\\InproductSearch";
    Click(FIRST_ELEMENT, {1});
    StoreValues(search + L"\\rewritten", {{L"Keyword", L"old"}, {L"Action", DWORD{1}}});
    StoreValues(COUNTERS + L"\\TrayMenu\\open", {{L"id", L"open"}});
    // Stands for the walk of a run. Everything stored from here on is unknown to it and must
    // outlive its deletion.
    const auto seen = CKeySnapshot::Read(*SharedStore(), COUNTERS);

    Click(FIRST_ELEMENT, {2});
    // One changed value keeps the whole record, so the Action stored before the snapshot is still
    // there and the next run sends D=new F=1.
    StoreValues(search + L"\\rewritten", {{L"Keyword", L"new"}});
    // The element had no timestamps key when it was read. Its id has to stay along with the new
    // time, or the next run could not tell whose click it is.
    StoreValues(COUNTERS + L"\\TrayMenu\\open\\timestamps", {{L"t", uint64_t{3}}});
    EXPECT_FALSE(seen.DeleteFrom(*SharedStore()));

    EXPECT_THAT(RunWorker(), ElementsAre("8511 0 D=new F=1", "8509 1100 a=2", "8509 400 a=3"));
}

TEST(TelemetryWorker, PassesOverAKeyThatTheStoreOpensAsNothing)
{
    const CStringW lost = COUNTERS + L"\\Appcard\\" + FIRST_ELEMENT;
    // Opening the lost key succeeds but yields null, which a check of the result alone would miss.
    const auto store = MakeObject<CStoreWithFault>(true, LostKey{}, LostKey{lost, OBJ_OK});
    Click(FIRST_ELEMENT, {1});
    StoreElement(L"\\TrayMenu\\open", {{L"id", L"open"}}, {{L"t", uint64_t{3}}});

    const auto seen = CKeySnapshot::Read(*store, COUNTERS);
    EXPECT_THAT(seen.FindSubkey(L"TrayMenu")->FindSubkey(L"open")->Find<CStringW>(L"id"), Pointee(CStringW(L"open")));
    // The lost key still appears in the snapshot, only without values.
    EXPECT_FALSE(seen.FindSubkey(L"Appcard")->FindSubkey(FIRST_ELEMENT)->Find<CStringW>(L"id"));
    EXPECT_FALSE(seen.DeleteFrom(*store));
    // One key that cannot be opened does not hold up the deletion of the others.
    EXPECT_FALSE(FindKey(COUNTERS + L"\\TrayMenu"));
    EXPECT_THAT(RunWorker(), ElementsAre("8509 1100 a=1"));

    Click(FIRST_ELEMENT, {2});
    // This time the snapshot is whole and the fault meets only the deletion, which must leave the
    // key alone.
    EXPECT_FALSE(CKeySnapshot::Read(*SharedStore(), COUNTERS).DeleteFrom(*store));
    EXPECT_TRUE(FindKey(lost));
}

TEST(TelemetryWorker, SendsEveryClickOnceWhileCardsKeepFlushing)
{
    constexpr ClickTime CLICKS = 150;
    const auto worker = StagedLibrary().Create<ITelemetryWorker>(OBJID_TelemetryWorker);
    std::atomic<bool> isDone = false;
    // Filled by the card's thread alone and read only after the join, so it needs no lock.
    Texts expected;
    std::thread card([&] {
        uiTelemetryHelper counter;
        // Each time is different, since equal times of one element would be sent as a single
        // event.
        for (ClickTime time = 1; time <= CLICKS; ++time)
        {
            counter.RecordHit(FIRST_ELEMENT, time);
            counter.Flush();
            expected.push_back("8509 1100 a=" + std::to_string(time));
        }
        isDone = true;
    });
    while (!isDone)
        worker->Run();
    card.join();

    // This last run picks up what was flushed after the loop's final one. The events of all runs
    // together must be 1 to 150 in order, with none lost or doubled.
    EXPECT_EQ(RunWorker(), expected);
    EXPECT_FALSE(FindKey(COUNTERS));
}

TEST(TelemetryCommand, PrintsTheEventsOfItsOwnRun)
{
    Click(FIRST_ELEMENT, {12});
    // The host is another process and finds the click through the shared settings store.
    const HostRun first = RunHost(L"telemetry");
    EXPECT_EQ(first.exitCode, 0u) << first.errors;
    EXPECT_EQ(first.output, R"({"event":8509,"number":1100,"fields":{"a":"12"},"queued":true,"urgent":false})"
                            "\n");

    // The first run deleted what it sent, so the second finds nothing.
    EXPECT_THAT(RunHost(L"telemetry").output, StartsWith("No clicks"));
}
