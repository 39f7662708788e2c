#include "ShellRecorder.h"

namespace
{
constexpr const wchar_t* CLASSES[] = {L"http", L"https", L"htmlfile", L"pdffile"};

void ForgetHandlers()
{
    for (const wchar_t* name : CLASSES)
        RegDeleteTreeW(HKEY_CLASSES_ROOT, cf::JoinPath(name, L"shell"));
}
} // namespace

// A file of its own: a program that an earlier recorder started may still be on its way to write it down.
CShellRecorder::CShellRecorder() : m_sRecordPath(TempPath(L"opened-" + cf::GuidToString(cf::NewGuid()) + L".txt"))
{
    ForgetHandlers();
    RegSetValueW(HKEY_CLASSES_ROOT, L".html", REG_SZ, L"htmlfile", 0);
    const CStringW command = Formatted(LR"("%s" "%s" "%%1")", ProgramPath(L"record_opened.exe"), m_sRecordPath);
    for (const wchar_t* name : CLASSES)
        RegSetValueW(HKEY_CLASSES_ROOT, cf::JoinPath(name, LR"(shell\open\command)"), REG_SZ, command, 0);
}

CShellRecorder::~CShellRecorder()
{
    ForgetHandlers();
}

std::string CShellRecorder::Opened() const
{
    return ReadTestFile(m_sRecordPath);
}

bool CShellRecorder::WaitFor(std::string_view part) const
{
    return WaitUntil([&] { return Opened().find(part) != std::string::npos; });
}
