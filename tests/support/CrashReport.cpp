#include "CrashReport.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <iterator>

namespace
{
constexpr UINT EXIT_CRASHED = 3;

// The test runner turns these lines into functions, files and lines.
void PrintFrame(const void* address)
{
    HMODULE module = nullptr;
    char path[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char*>(address), &module))
        GetModuleFileNameA(module, path, MAX_PATH);
    fprintf(stderr, "frame %s 0x%zx\n", path, reinterpret_cast<size_t>(address) - reinterpret_cast<size_t>(module));
}

void EndWithBacktrace(int)
{
    void* returnAddresses[48];
    const USHORT count = CaptureStackBackTrace(0, std::size(returnAddresses), returnAddresses, nullptr);
    for (USHORT index = 0; index < count; ++index)
        PrintFrame(static_cast<const char*>(returnAddresses[index]) - 1);
    fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), EXIT_CRASHED);
}

// Vectored, because the system swallows a fault inside a window procedure before any filter sees it.
LONG WINAPI OnException(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    switch (record.ExceptionCode)
    {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_STACK_OVERFLOW:
        fprintf(stderr, "Crashed with exception 0x%08lX at\n", record.ExceptionCode);
        PrintFrame(record.ExceptionAddress);
        fprintf(stderr, "Backtrace:\n");
        EndWithBacktrace(0);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}
} // namespace

void InstallCrashReport()
{
    AddVectoredExceptionHandler(TRUE, OnException);
    signal(SIGABRT, EndWithBacktrace);
}
