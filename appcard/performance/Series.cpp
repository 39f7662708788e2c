/*
 * Lays samples out as the bytes that a graph draws, aligned to the right so that the newest slot
 * comes last. Live samples arrive as a plain row and are cut or padded; history samples carry
 * stamps and are placed by their age. Biased is applied once, when a sample enters a series, so
 * the functions that take a Series copy its bytes unchanged.
 */
#include "appcard/performance/Series.h"

#include <algorithm>

namespace
{
BYTE Biased(BYTE sample) noexcept
{
    return static_cast<BYTE>(sample + SERIES_BIAS);
}

int64_t Seconds(uint64_t ticks) noexcept
{
    return static_cast<int64_t>(ticks / FILETIME_TICKS_PER_SECOND);
}
} // namespace

Series EmptySeries(size_t slots)
{
    return Series(slots, SERIES_BIAS);
}

Series LiveSeries(std::span<const BYTE> samples, size_t slots)
{
    Series series;
    std::ranges::transform(samples.first(std::min(samples.size(), slots)), std::back_inserter(series), Biased);
    return SeriesTail(series, slots);
}

Series SeriesTail(const Series& series, size_t slots)
{
    Series tail = EmptySeries(slots);
    std::copy_n(series.rbegin(), std::min(series.size(), slots), tail.rbegin());
    return tail;
}

void PlaceHistory(Series& history, std::span<const BYTE> samples, std::span<const uint64_t> stamps, uint64_t now,
                  TimeAxis axis)
{
    if (samples.size() > stamps.size())
        return;

    // From the newest back, so that of two samples in one slot the older stays.
    const int64_t end = Seconds(stamps.size() > 1 ? stamps.back() : now);
    for (size_t index = samples.size(); index-- > 0;)
    {
        // With 15 seconds a slot and 360 slots, a stamp 30 seconds before the end gives 359 - 2 =
        // slot 357.
        const int64_t slot = std::ssize(history) - 1 + (Seconds(stamps[index]) - end) / int64_t{axis.seconds};
        if (stamps[index] != 0 && slot >= 0 && slot < std::ssize(history))
            history[static_cast<size_t>(slot)] = Biased(samples[index]);
    }
}

void ScrollLiveHistory(Series& history, const Series& live)
{
    std::shift_left(history.begin(), history.end(), 1);
    // This writes as many slots as live has, hence the need for a longer history.
    std::copy(live.rbegin(), live.rend(), history.rbegin());
}
