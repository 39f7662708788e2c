/*
 * Starts one of the benchmark's programs with its standard input and output on two pipes, and
 * exchanges lines with it. A fresh GUID serves as the token: it is the child's argument and also
 * names the note file from which Browser reads a process id. Each Ask sends one line and blocks
 * until one line has come back.
 */
#include "Child.h"

#include "Processes.h"
#include "host/Command.h"

#include <cf/Guard.h>
#include <cf/Guid.h>
#include <cf/Paths.h>

namespace
{
std::string NotePath(const std::string& token)
{
    return "/tmp/tocsin-bench-" + token;
}

void CheckCall(BOOL succeeded, const char* action)
{
    if (!succeeded)
    {
        // Taken before anything else is called, since a further call could overwrite the thread's
        // last error.
        const HRESULT failure = LastErrorResult();
        Check(failure, action);
    }
}
} // namespace

CStringW InstalledPath(const wchar_t* name)
{
    return cf::JoinPath(cf::GetModuleDirectory(nullptr).value(), name);
}

CChild::CChild(const wchar_t* program) : m_sToken(ToUtf8(cf::GuidToString(cf::NewGuid())))
{
    // The child's ends, closed here when the constructor returns. A write end left open in this
    // process would keep Read waiting after the child has gone.
    UniqueHandle input, output;
    CheckCall(CreatePipe(input.Put(), m_hRequests.Put(), nullptr, 0), "make a pipe");
    CheckCall(CreatePipe(m_hAnswers.Put(), output.Put(), nullptr, 0), "make a pipe");
    for (const HANDLE inherited : {input.Get(), output.Get()})
        SetHandleInformation(inherited, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    // The child copies the environment when it starts, so the next CChild can set its own path
    // here.
    SetEnvironmentVariableW(L"BENCH_BROWSER_NOTE", FromUtf8(NotePath(m_sToken)));

    STARTUPINFOW startup{.cb = sizeof(startup),
                         .dwFlags = STARTF_USESTDHANDLES,
                         .hStdInput = input.Get(),
                         .hStdOutput = output.Get(),
                         .hStdError = GetStdHandle(STD_ERROR_HANDLE)};
    PROCESS_INFORMATION started{};
    // CreateProcessW may write to its command line, so it gets a string's buffer and not a
    // constant.
    CStringW line = Formatted(L"\"%s\" %s", InstalledPath(program), FromUtf8(m_sToken));
    CheckCall(CreateProcessW(nullptr, line.GetBuffer(0), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr,
                             &startup, &started),
              "start a process");
    const UniqueHandle thread(started.hThread);
    m_hProcess.Reset(started.hProcess);
}

CChild::~CChild()
{
    TerminateProcess(m_hProcess.Get(), EXIT_SUCCESS);
    // TerminateProcess does not wait for the end, and the note should go only when the child can
    // no longer write it.
    WaitForSingleObject(m_hProcess.Get(), INFINITE);
    DeleteFileW(WindowsPathOf(NotePath(m_sToken)));
}

std::optional<int> CChild::Browser() const
{
    const std::string note = ReadUnixFile(NotePath(m_sToken));
    return note.empty() ? std::nullopt : std::optional(std::stoi(note));
}

void CChild::Send(const std::string& request) const
{
    const std::string line = request + '\n';
    DWORD written = 0;
    CheckCall(WriteFile(m_hRequests.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr),
              "send a request");
}

double CChild::Read() const
{
    std::string line;
    // One byte at a time, so that nothing of the next answer is taken from the pipe.
    for (char letter = 0; letter != '\n'; line += letter)
    {
        DWORD read = 0;
        CheckCall(ReadFile(m_hAnswers.Get(), &letter, 1, &read, nullptr), "read an answer");
    }
    return std::stod(line);
}

double CChild::Ask(const std::string& request) const
{
    Send(request);
    return Read();
}
