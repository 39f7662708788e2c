#include "tests/support/TestSupport.h"

#include "appcard/performance/Series.h"

using testing::ElementsAre;

namespace
{
constexpr uint64_t NOW = 1'000'000 * FILETIME_TICKS_PER_SECOND;

TEST(Series, TheIntervalDecidesTheSlotsAndZeroMeansTheDefault)
{
    EXPECT_EQ(TimeAxis(0).RecentSlots(), 40u);
    EXPECT_EQ(TimeAxis(0).HistorySlots(), 360u);
    EXPECT_EQ(TimeAxis(700).RecentSlots(), 0u);
}

TEST(Series, LiveSamplesAreBiasedAndEndAtTheRightEdge)
{
    EXPECT_THAT(LiveSeries(cf::Bytes{0, 5}, 3), ElementsAre(22, 22, 27));
    EXPECT_THAT(LiveSeries(cf::Bytes{1, 2, 250, 4}, 3), ElementsAre(23, 24, 16));

    Series history{1, 2, 3, 4, 5};
    ScrollLiveHistory(history, {8, 9});
    EXPECT_THAT(history, ElementsAre(2, 3, 4, 8, 9));
}

TEST(Series, AHistorySampleLandsInTheSlotOfItsAge)
{
    const std::pair<int64_t, std::optional<ptrdiff_t>> cases[] = {
        {0, 359},   {14, 359},           {15, 358}, {29, 358}, {5385, 0}, {5399, 0}, {5400, std::nullopt},
        {-14, 359}, {-15, std::nullopt},
    };
    for (const auto& [age, slot] : cases)
    {
        // Once against the last stamp, and once, as the only sample, against the time of loading.
        const uint64_t stamp = NOW - age * FILETIME_TICKS_PER_SECOND;
        for (const auto& [stamps, now] :
             {std::pair{std::vector{stamp, NOW}, uint64_t{0}}, std::pair{std::vector{stamp}, NOW}})
        {
            Series history = EmptySeries(360);
            PlaceHistory(history, cf::Bytes{7}, stamps, now, TimeAxis());
            const auto placed = std::ranges::find(history, 29);
            EXPECT_EQ(placed == history.end() ? std::nullopt : std::optional(placed - history.begin()), slot) << age;
        }
    }
}
} // namespace
