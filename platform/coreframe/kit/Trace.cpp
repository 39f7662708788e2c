#include <cf/Trace.h>

#include <cf/Handle.h>

#include <evntrace.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace
{
constexpr ULONG TRACE_FLAG_GENERAL = 1;
constexpr size_t MAX_TRACE_LENGTH = 1024;
constexpr const char* LEVEL_NAMES[] = {"", "", "error", "warning", "info", "verbose"};

GUID g_controlId;
TRACEHANDLE g_hRegistration;
std::atomic<TRACEHANDLE> g_hLogger;
std::atomic<UCHAR> g_nLoggerLevel;

ULONG WINAPI OnTraceControl(WMIDPREQUESTCODE request, void*, ULONG*, void* buffer)
{
    g_nLoggerLevel = 0;
    if (request != WMI_ENABLE_EVENTS)
        return ERROR_SUCCESS;

    g_hLogger = GetTraceLoggerHandle(buffer);
    if (GetTraceEnableFlags(g_hLogger) & TRACE_FLAG_GENERAL)
        g_nLoggerLevel = GetTraceEnableLevel(g_hLogger);
    return ERROR_SUCCESS;
}

UCHAR ConsoleLevel() noexcept
{
    static const UCHAR level = [] {
        wchar_t value[2] = {};
        return static_cast<UCHAR>(GetEnvironmentVariableW(L"TOCSIN_TRACE", value, 2) == 1 ? _wtoi(value) : 0);
    }();
    return level;
}

// The control id with an FNV-1a hash of the file's name as its first field.
GUID MessageIdOf(const char* fileName) noexcept
{
    GUID id = g_controlId;
    id.Data1 = 2166136261;
    for (; *fileName; ++fileName)
        id.Data1 = (id.Data1 ^ static_cast<BYTE>(*fileName)) * 16777619;
    return id;
}

void WriteToLogger(const std::source_location& where, const wchar_t* text) noexcept
{
    GUID messageId = MessageIdOf(SourceFileName(where));
    TraceMessage(g_hLogger, TRACE_MESSAGE_GUID | TRACE_MESSAGE_TIMESTAMP | TRACE_MESSAGE_SYSTEMINFO, &messageId,
                 static_cast<USHORT>(where.line()), text, (wcslen(text) + 1) * sizeof(wchar_t), nullptr);
}

void WriteToConsole(TraceLevel level, const std::source_location& where, const wchar_t* text) noexcept
{
    char line[4 * MAX_TRACE_LENGTH];
    int length = snprintf(line, MAX_TRACE_LENGTH, "[%04lx] %s %s:%u: ", GetCurrentThreadId(),
                          LEVEL_NAMES[static_cast<size_t>(level)], SourceFileName(where), where.line());
    length += WideCharToMultiByte(CP_UTF8, 0, text, -1, line + length, 3 * MAX_TRACE_LENGTH, nullptr, nullptr);
    line[length - 1] = '\n';

    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
}
} // namespace

void RegisterTraceProvider(const GUID& controlId) noexcept
{
    g_controlId = controlId;
    TRACE_GUID_REGISTRATION eventClass{&g_controlId, nullptr};
    RegisterTraceGuidsW(OnTraceControl, nullptr, &g_controlId, 1, &eventClass, nullptr, nullptr, &g_hRegistration);
}

void UnregisterTraceProvider() noexcept
{
    g_nLoggerLevel = 0;
    if (g_hRegistration)
        UnregisterTraceGuids(std::exchange(g_hRegistration, 0));
}

const char* SourceFileName(const std::source_location& where) noexcept
{
    const char* slash = std::strrchr(where.file_name(), '/');
    return slash ? slash + 1 : where.file_name();
}

bool IsTraced(TraceLevel level) noexcept
{
    const DWORD lastError = GetLastError();
    const bool isTraced = std::max(g_nLoggerLevel.load(), ConsoleLevel()) >= static_cast<UCHAR>(level);
    SetLastError(lastError);
    return isTraced;
}

void WriteUnfitTrace(TraceLevel level, const TraceFormat& format) noexcept
{
    const TraceFormat unfit{L"The arguments do not fit this trace: %s", format.where};
    WriteTrace(level, &unfit, format.text);
}

void WriteTrace(TraceLevel level, const TraceFormat* format, ...) noexcept
{
    const DWORD lastError = GetLastError();
    const bool toLogger = g_nLoggerLevel >= static_cast<UCHAR>(level);
    const bool toConsole = ConsoleLevel() >= static_cast<UCHAR>(level);
    if (toLogger || toConsole)
    {
        wchar_t text[MAX_TRACE_LENGTH] = {};
        va_list arguments;
        va_start(arguments, format);
        _vsnwprintf(text, std::size(text) - 1, format->text, arguments);
        va_end(arguments);

        if (toLogger)
            WriteToLogger(format->where, text);
        if (toConsole)
            WriteToConsole(level, format->where, text);
    }
    SetLastError(lastError);
}

HRESULT TraceIfFailed(HRESULT result, std::source_location where) noexcept
{
    if (FAILED(result))
        TraceError({L"failed with 0x%08X", where}, result);
    return result;
}
