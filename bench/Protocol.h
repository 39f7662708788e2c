#pragma once

// What the benchmark's programs share. A request is a line of text, and an answer a line with one number.

#include <windows.h>

#include <cstdio>

inline constexpr const wchar_t* QUESTION_CAPTION = L"Firewall";
inline constexpr const wchar_t* QUESTION_TITLE = L"A program wants to use the network";
inline constexpr const wchar_t* QUESTION_TEXT = L"updater.exe is connecting to updates.example.com. Let it go on?";

inline constexpr double MS_PER_SECOND = 1000;

// In milliseconds, and the same in every process.
inline double Now() noexcept
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return MS_PER_SECOND * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline void Answer(double value) noexcept
{
    std::printf("%f\n", value);
    std::fflush(stdout);
}
