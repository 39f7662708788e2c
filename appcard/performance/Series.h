#pragma once

#include <cf/Values.h>

#include <span>

// A graph's series holds one byte per slot of time, oldest first: the sample plus SERIES_BIAS.
// A slot without a sample looks like a sample of 0.
using Series = cf::Bytes;
inline constexpr BYTE SERIES_BIAS = 22;

inline constexpr uint64_t FILETIME_TICKS_PER_SECOND = 10'000'000;

// The slots into which an interval of sampling cuts the two graphs.
struct TimeAxis
{
    static constexpr DWORD DEFAULT_INTERVAL_SECONDS = 15;
    static constexpr DWORD RECENT_SECONDS = 10 * 60;
    static constexpr DWORD HISTORY_SECONDS = 90 * 60;

    explicit constexpr TimeAxis(DWORD interval = 0) noexcept : seconds(interval ? interval : DEFAULT_INTERVAL_SECONDS)
    {
    }

    constexpr size_t RecentSlots() const noexcept { return RECENT_SECONDS / seconds; }
    constexpr size_t HistorySlots() const noexcept { return HISTORY_SECONDS / seconds; }

    DWORD seconds;
};

Series EmptySeries(size_t slots);

// Too few samples are moved to the right end; of too many, the first are taken.
Series LiveSeries(std::span<const BYTE> samples, size_t slots);

// The last slots of a series, padded on the left when it has too few.
Series SeriesTail(const Series& series, size_t slots);

// Writes dated samples to their slots. The axis ends at the last stamp, or at `now` when there is at most one.
// Times are FILETIME ticks; a stamp of 0 has no sample.
void PlaceHistory(Series& history, std::span<const BYTE> samples, std::span<const uint64_t> stamps, uint64_t now,
                  TimeAxis axis);

// Moves the history one slot to the left and lays the live series over its right end. It must be the longer one.
void ScrollLiveHistory(Series& history, const Series& live);
