#pragma once

#include <atlstr.h>
#include <cf/Handle.h>

#include <string>

inline constexpr const wchar_t* WORKER = L"BenchWorker.exe";
inline constexpr const wchar_t* TASK_DIALOG = L"BenchTaskDialog.exe";

CStringW InstalledPath(const wchar_t* name);

// One of the benchmark's programs, which is ended with this object.
class CChild
{
public:
    explicit CChild(const wchar_t* program);
    ~CChild();

    DWORD Id() const noexcept { return GetProcessId(m_hProcess.Get()); }

    // Unique, and on the child's command line.
    const std::string& Token() const noexcept { return m_sToken; }

    // The Unix process id of the last browser that the child has started.
    std::optional<int> Browser() const;

    void Send(const std::string& request) const;
    double Read() const;
    double Ask(const std::string& request) const;

private:
    const std::string m_sToken;
    UniqueHandle m_hRequests;
    UniqueHandle m_hAnswers;
    UniqueHandle m_hProcess;
};
