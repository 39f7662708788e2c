#include "tests/support/ReputationData.h"

#include <cf/CountedObject.h>
#include <cf/Time.h>
#include <pxw/Performance.h>

#include <bit>
#include <numeric>

namespace
{
using testing::ElementsAre;

class CCountingCallback final : public CCountedObject<IPerfCallback>
{
public:
    bool OnStatus() override { return false; }
    bool OnDataReady() override { return ++ready; }
    bool OnRefresh() override { return ++refreshed; }

    std::atomic<int> ready = 0, refreshed = 0;
};

cf::Bytes ValuesOf(const Ref<cf::IObjectList>& list, DWORD expectedType)
{
    const auto item = cf::ItemsOf<IPerfDataItem>(list.Get()).at(0);
    Ref<cf::IBufferValue> values;
    uint64_t count = 0;
    DWORD type = 0;
    EXPECT_OK(item->GetType(&type));
    EXPECT_EQ(type, expectedType);
    EXPECT_OK(item->GetValues(&values, &count));
    return {values->GetData(), values->GetData() + count};
}

SYSTEMTIME SecondsAgo(uint64_t seconds)
{
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    time = std::bit_cast<FILETIME>(std::bit_cast<uint64_t>(time) - seconds * FILETIME_PER_SECOND);
    SYSTEMTIME result;
    FileTimeToSystemTime(&time, &result);
    return result;
}

HRESULT Availability(const CStringW& path)
{
    const auto service = NewPxwObject<IReputation>();
    const auto availability = NewPxwObject<IPerfAvailability>();
    Ref<IReputationResult> result;
    service->SetFilePath(PathKind::File, path);
    EXPECT_OK(service->Query(&result, QueryKind::Reputation));
    EXPECT_OK(availability->Init(nullptr, PERF_RECENT_MINUTES));
    EXPECT_OK(availability->SetSource(result.Get(), PERFMEASURE_CPU));
    return availability->Check(PERFMEASURE_CPU);
}

TEST(PerformanceSamples, TheHistoryReachesBackToTheStartAndFollowsTheDataFile)
{
    SetSystemSamples({1, 2, 3, 4}, 600);
    const auto source = NewPxwObject<IPerfHistorySource>();
    const auto callback = MakeObject<CCountingCallback>();
    const SYSTEMTIME start = SecondsAgo(1800);
    Ref<cf::IObjectList> items;
    ASSERT_OK(source->GetItems(&start, &items));
    EXPECT_THAT(ValuesOf(items, PERFTYPE_HISTORY), ElementsAre(2, 3, 4));

    Ref<cf::IBufferValue> stamps;
    uint64_t count = 0;
    ASSERT_OK(source->GetTimestamps(&stamps, &count));
    ASSERT_EQ(count, 3u);
    const auto* times = reinterpret_cast<const uint64_t*>(stamps->GetData());
    EXPECT_EQ(times[2] - times[0], 1200 * FILETIME_PER_SECOND);

    ASSERT_OK(source->RegisterCallback(callback.Get()));
    SetSystemSamples({5}, 600);
    ASSERT_TRUE(WaitUntil([&] { return callback->refreshed == 1; }));
    source->SetSampling(true);
    SetSystemSamples({5, 6}, 600);
    ASSERT_TRUE(WaitUntil([&] { return callback->ready == 1; }));
    EXPECT_THAT(ValuesOf(items, PERFTYPE_HISTORY), ElementsAre(5, 6));
    EXPECT_OK(source->Close());
}

TEST(PerformanceSamples, AFileHasItsLastTenMinutesEvenWithAnIntervalOfZero)
{
    std::vector<int> samples(50);
    std::iota(samples.begin(), samples.end(), 0);
    const CStringW busy = WriteKnownFile(L"busy.exe", {{"samples", samples}});
    const CStringW idle = WriteKnownFile(L"idle.exe", {{"trust", 5}});
    const CStringW garbled = WriteKnownFile(L"garbled.exe", {{"samples", {"x"}}});
    SetSystemSamples({}, 0);

    const auto source = NewPxwObject<IPerfSampleSource>();
    Ref<cf::IObjectList> items;
    ASSERT_OK(source->GetProcessItems(cf::CreateStringValue(busy).Get(), &items));
    EXPECT_EQ(ValuesOf(items, PERFTYPE_LIVE), cf::Bytes(samples.begin() + 10, samples.end()));
    EXPECT_EQ(source->GetProcessItems(cf::CreateStringValue(idle).Get(), &items), HR_NOT_FOUND);
    EXPECT_EQ(Availability(busy), S_OK);
    EXPECT_EQ(Availability(idle), HR_NOT_FOUND);

    // Samples that cannot be read are found out only when they are read.
    EXPECT_EQ(Availability(garbled), S_OK);
    ASSERT_OK(source->GetProcessItems(cf::CreateStringValue(garbled).Get(), &items));
    Ref<cf::IBufferValue> values;
    uint64_t count = 0;
    EXPECT_EQ(cf::ItemsOf<IPerfDataItem>(items.Get()).at(0)->GetValues(&values, &count),
              HRESULT_FROM_WIN32(ERROR_INVALID_DATA));

    const auto settings = NewPxwObject<IPerfSettings>();
    DWORD interval = 1;
    ASSERT_OK(settings->Open());
    EXPECT_OK(settings->GetValue(PERFSETTING_INTERVAL, &interval));
    EXPECT_EQ(interval, 0u);
}
} // namespace
