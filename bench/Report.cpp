/*
 * Reduces samples to a median and prints one aligned table row per figure, with a verdict when a
 * target is given.
 */
#include "Report.h"

#include "host/Command.h"

namespace
{
CStringW Figure(const std::string& label, double value, const char* unit)
{
    return Formatted(L"%-58hs %8.1f %-3hs", label.c_str(), value, unit);
}
} // namespace

double Median(std::vector<double> samples)
{
    std::ranges::sort(samples);
    // Needs at least one sample. The two indexes coincide for an odd count: 5 samples give 2 and
    // 2, while 4 samples give 1 and 2, whose mean is the median.
    return (samples[(samples.size() - 1) / 2] + samples[samples.size() / 2]) / 2;
}

double MedianOf(int runs, const std::function<double()>& measure)
{
    std::vector<double> samples(runs);
    std::ranges::generate(samples, measure);
    return Median(std::move(samples));
}

void PrintRow(const std::string& label, double value, const char* unit)
{
    PrintLine(ToUtf8(Figure(label, value, unit)));
}

void PrintRow(const std::string& label, double value, const char* unit, Target target)
{
    const bool isCeiling = target.bound == Target::Bound::AtMost;
    // The limit itself counts as met, so 0 against AtMost(0) passes.
    const bool isMet = isCeiling ? value <= target.limit : value >= target.limit;
    PrintLine(ToUtf8(Formatted(L"%s  %s %7.1f  %s", Figure(label, value, unit), isCeiling ? L"<=" : L">=", target.limit,
                               isMet ? L"met" : L"MISSED")));
}
