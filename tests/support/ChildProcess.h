#pragma once

#include "TestSupport.h"

// A process that a test starts. Its output goes to files, and it is ended with this object or with the test.
class CChildProcess
{
public:
    // The arguments are a command line, quoted as the program expects.
    explicit CChildProcess(const CStringW& program, const CStringW& arguments = {});
    ~CChildProcess() { Kill(); }

    // Its exit code, once it has ended. A run of several windows can outlast any patience on a busy machine, so only
    // the runner's time limit catches one that hangs.
    DWORD Wait() const;
    [[nodiscard]] bool WaitForOutput(std::string_view text) const;
    bool IsRunning() const;
    void Kill() const;

    // So far, with plain line ends.
    std::string Output() const;
    std::string Errors() const;

    DWORD Id() const { return GetProcessId(m_hProcess.Get()); }

private:
    CStringW m_sOutputPath;
    CStringW m_sErrorPath;
    UniqueHandle m_hJob;
    UniqueHandle m_hProcess;
};
