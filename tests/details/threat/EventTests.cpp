/*
 * Checks how one event of a threat is turned into a line of markup. Describe wraps an event's JSON
 * in a threat with one item, imports it, walks down through the nested objects to the event, and
 * returns the HTML. One test runs through the type numbers, and the other pins which details make
 * which words.
 */
#include "ThreatFixture.h"
#include "details/threat/HalyxEventWrapper.h"
#include "details/threat/NestedObjects.h"

#include <set>

namespace
{
class BehaviouralEvents : public CThreatFixture
{
protected:
    static CStringW Describe(const Json& json)
    {
        const auto threat = ImportThreat({{"items", Json::array({{{"event", json}}})}});
        Ref<IThreatRecord> lists;
        Ref<IThreatObjectList> items;
        CProperties event;
        GetNestedRecord(threat.Get(), THREATKEY_ITEMLISTS, lists);
        GetNestedThreatList(lists.Get(), ITEMLISTKEY_FIRST, items);
        // A helper that returns a value cannot use gtest's ASSERT macros, which return void, so a
        // failed read is recorded and the function goes on.
        EXPECT_OK(GetNestedPropertyCollection(RecordsOf(items.Get()).at(0).Get(), ITEMKEY_EVENT, event));
        return HalyxEventWrapper(event, event.GetOrDefault(EVENTKEY_TYPE), event.GetOrDefault(EVENTKEY_DETAILKIND))
            .DescribeEvent()
            .Html();
    }
};

TEST_F(BehaviouralEvents, EachKnownTypeHasANameOfItsOwn)
{
    std::set<CStringW> names;
    std::vector<int> unnamed;
    for (int type = 0; type <= 106; ++type)
    {
        if (const CStringW name = Describe({{"type", type}}); name.IsEmpty())
            unnamed.push_back(type);
        else
            names.insert(name);
    }
    // The loop covers 107 types: 101 distinct names plus the six unnamed ones. Two types sharing a
    // name would lower the first count.
    EXPECT_EQ(names.size(), 101u);
    EXPECT_THAT(unnamed, testing::ElementsAre(0, 17, 47, 52, 95, 106));
}

TEST_F(BehaviouralEvents, ALineHasThosePartsThatTheEventSays)
{
    // A missing leading part drops what hangs on it: without path, nextPath is not shown either,
    // and a processId of 0 leaves out the PID. The target's id of 4000000000 exceeds a signed
    // 32-bit integer and must not turn negative.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {R"({"type": 1, "detail": "path", "path": "C:\\a.exe", "nextPath": "b.exe", "process": "p", "processId": 7})",
         LR"(Started a program: C:\<B>a.exe</B> &gt; <B>b.exe</B> (by p, PID:7))"},
        {R"({"type": 1, "detail": "path", "nextPath": "b.exe", "process": "p", "processId": 0})",
         L"Started a program (by p)"},
        {R"({"detail": "location", "location": "Run\\", "valueName": "v"})", L"Run:v"},
        {R"({"detail": "startupLocation", "location": "Run", "valueName": "v"})", L"Run:v"},
        {R"({"detail": "location", "location": "", "valueName": "v"})", L""},
        {R"({"detail": "provider", "location": "K", "providerPath": "l", "protocol": "TCP"})",
         L"K, LSP Path: l, Protocol Name:TCP"},
        {R"({"detail": "provider", "location": "K", "protocol": "TCP"})", L""},
        {R"({"detail": "addOn", "location": "K", "addOnId": "{1}", "addOnPath": "x.dll"})",
         L"K, BHO GUID: {1}, <B>x.dll</B>"},
        {R"({"detail": "addOn", "addOnId": "{1}"})", L""},
        {R"({"detail": "target", "targetPath": "t.exe", "targetId": 4000000000})", L"<B>t.exe</B>, PID:4000000000"},
        {R"({"detail": "targetWindow", "targetPath": "t.exe", "targetId": 0})", L"<B>t.exe</B>"},
        {R"({"detail": 5, "path": "a.exe", "process": "p"})", L"(by p)"},
    };
    for (const auto& [json, line] : cases)
        EXPECT_EQ(Describe(Json::parse(json)), line) << json;
}
} // namespace
