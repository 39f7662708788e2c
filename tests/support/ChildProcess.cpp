#include "ChildProcess.h"

#include <cf/Sync.h>

namespace
{
constexpr UINT EXIT_KILLED = 99;

UniqueHandle CreateInheritedFile(const CStringW& path)
{
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    return UniqueHandle(CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    &inherited, CREATE_ALWAYS, 0, nullptr));
}

UniqueHandle CreateKillingJob()
{
    UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    return job;
}

std::string ReadLines(const CStringW& path)
{
    std::string text = ReadTestFile(path);
    std::erase(text, '\r');
    return text;
}
} // namespace

CChildProcess::CChildProcess(const CStringW& program, const CStringW& arguments)
    : m_sOutputPath(TempPath(cf::GuidToString(cf::NewGuid()))),
      m_sErrorPath(m_sOutputPath + L".errors"),
      m_hJob(CreateKillingJob())
{
    const UniqueHandle output = CreateInheritedFile(m_sOutputPath);
    const UniqueHandle errors = CreateInheritedFile(m_sErrorPath);
    STARTUPINFOW startup{
        .cb = sizeof(startup), .dwFlags = STARTF_USESTDHANDLES, .hStdOutput = output.Get(), .hStdError = errors.Get()};

    PROCESS_INFORMATION started{};
    CStringW commandLine = Formatted(L"\"%s\" %s", program, arguments);
    EXPECT_TRUE(CreateProcessW(program, commandLine.GetBuffer(0), nullptr, nullptr, TRUE,
                               CREATE_SUSPENDED | DETACHED_PROCESS, nullptr, nullptr, &startup, &started))
        << ToUtf8(commandLine);

    const UniqueHandle thread(started.hThread);
    m_hProcess.Reset(started.hProcess);
    AssignProcessToJobObject(m_hJob.Get(), m_hProcess.Get());
    ResumeThread(thread.Get());
}

DWORD CChildProcess::Wait() const
{
    DWORD code = STILL_ACTIVE;
    cf::CWaiter::Wait({m_hProcess.Get()});
    GetExitCodeProcess(m_hProcess.Get(), &code);
    return code;
}

bool CChildProcess::WaitForOutput(std::string_view text) const
{
    const auto isThere = [&] { return Output().find(text) != std::string::npos; };
    return WaitUntil([&] { return !IsRunning() || isThere(); }) && isThere();
}

bool CChildProcess::IsRunning() const
{
    return WaitForSingleObject(m_hProcess.Get(), 0) == WAIT_TIMEOUT;
}

void CChildProcess::Kill() const
{
    if (IsRunning() && TerminateProcess(m_hProcess.Get(), EXIT_KILLED))
        WaitForSingleObject(m_hProcess.Get(), PATIENCE_MS);
}

std::string CChildProcess::Output() const
{
    return ReadLines(m_sOutputPath);
}

std::string CChildProcess::Errors() const
{
    return ReadLines(m_sErrorPath);
}
