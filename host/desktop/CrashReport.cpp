#include "host/desktop/CrashReport.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace
{
constexpr UINT EXIT_CRASHED = 3;
constexpr int MAX_FRAMES = 40;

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

// False at the end of the stack, and in a function without unwind data.
bool StepToCaller(CONTEXT& context)
{
    DWORD64 imageBase = 0;
    RUNTIME_FUNCTION* function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
    if (!function)
        return false;

    void* handlerData = nullptr;
    DWORD64 frame = 0;
    RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData, &frame, nullptr);
    return context.Rip != 0;
}

void EndWithBacktrace(CONTEXT context)
{
    // The walk of a damaged stack may fault in turn.
    static std::atomic_flag walking;
    if (!walking.test_and_set())
    {
        PrintFrame(reinterpret_cast<const char*>(context.Rip));
        for (int depth = 0; depth < MAX_FRAMES && StepToCaller(context); ++depth)
            PrintFrame(reinterpret_cast<const char*>(context.Rip) - 1);
    }
    TerminateProcess(GetCurrentProcess(), EXIT_CRASHED);
}

void OnAbort(int)
{
    CONTEXT context;
    RtlCaptureContext(&context);
    EndWithBacktrace(context);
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
        EndWithBacktrace(*exception->ContextRecord);
        break;
    default:
        break;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}
} // namespace

void InstallCrashReport()
{
    setvbuf(stderr, nullptr, _IONBF, 0);
    AddVectoredExceptionHandler(TRUE, OnException);
    signal(SIGABRT, OnAbort);
}
