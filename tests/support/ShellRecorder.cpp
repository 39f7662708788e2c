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

CShellRecorder::CShellRecorder()
{
    ForgetHandlers();
    RegSetValueW(HKEY_CLASSES_ROOT, L".html", REG_SZ, L"htmlfile", 0);
    const CStringW command =
        Formatted(LR"("%s" "%s" "%%1")", ProgramPath(L"record_opened.exe"), TempPath(L"opened.txt"));
    for (const wchar_t* name : CLASSES)
        RegSetValueW(HKEY_CLASSES_ROOT, cf::JoinPath(name, LR"(shell\open\command)"), REG_SZ, command, 0);
}

CShellRecorder::~CShellRecorder()
{
    ForgetHandlers();
}

std::string CShellRecorder::Opened() const
{
    return ReadTestFile(TempPath(L"opened.txt"));
}

bool CShellRecorder::WaitFor(std::string_view part) const
{
    return WaitUntil([&] { return Opened().find(part) != std::string::npos; });
}
