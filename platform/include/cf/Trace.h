#pragma once

#include <atlstr.h>

#include <source_location>

// Traces go to the module's event-tracing provider, and to standard error up to the level that the
// environment variable TOCSIN_TRACE names. Tracing never allocates, throws or changes the last error.
enum class TraceLevel : UCHAR
{
    Error = 2,
    Warning = 3,
    Information = 4,
    Verbose = 5,
};

// A printf template together with the place that wrote it, from which the message's id and number derive.
struct TraceFormat
{
    TraceFormat(const wchar_t* text, std::source_location where = std::source_location::current()) noexcept
        : text(text), where(where)
    {
    }

    const wchar_t* text;
    std::source_location where;
};

void RegisterTraceProvider(const GUID& controlId) noexcept;
void UnregisterTraceProvider() noexcept;
void WriteTrace(TraceLevel level, const TraceFormat* format, ...) noexcept;

// Whether a trace of this level goes anywhere.
bool IsTraced(TraceLevel level) noexcept;

// The template itself, in place of a text that would read an argument as what it is not.
void WriteUnfitTrace(TraceLevel level, const TraceFormat& format) noexcept;

// The name of the source file, without its folders.
const char* SourceFileName(const std::source_location& where) noexcept;

template <TraceLevel LEVEL>
struct Tracer
{
    template <class... Args>
    void operator()(const TraceFormat& format, const Args&... args) const noexcept
    {
        if (!IsTraced(LEVEL))
            return;
        if (ATL::FitsPrintTemplate(format.text, args...))
            WriteTrace(LEVEL, &format, ATL::FormatArgument(args)...);
        else
            WriteUnfitTrace(LEVEL, format);
    }
};

inline constexpr Tracer<TraceLevel::Error> TraceError;
inline constexpr Tracer<TraceLevel::Warning> TraceWarning;
inline constexpr Tracer<TraceLevel::Information> TraceInfo;
inline constexpr Tracer<TraceLevel::Verbose> TraceVerbose;

// Hands the result back, so that it can wrap a call or a return value.
HRESULT TraceIfFailed(HRESULT result, std::source_location where = std::source_location::current()) noexcept;
