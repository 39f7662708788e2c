#pragma once

#include <functional>
#include <string>
#include <vector>

double Median(std::vector<double> samples);
double MedianOf(int runs, const std::function<double()>& measure);

struct Target
{
    enum class Bound
    {
        AtMost,
        AtLeast,
    };

    Bound bound;
    double limit;
};

constexpr Target AtMost(double limit)
{
    return {Target::Bound::AtMost, limit};
}

constexpr Target AtLeast(double limit)
{
    return {Target::Bound::AtLeast, limit};
}

// Lines of the table. A missed target is said so, and fails nothing.
void PrintRow(const std::string& label, double value, const char* unit);
void PrintRow(const std::string& label, double value, const char* unit, Target target);
