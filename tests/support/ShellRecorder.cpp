#include "ShellRecorder.h"

namespace
{
constexpr const wchar_t* CLASSES[] = {L"http", L"https", L"htmlfile", L"pdffile"};

// Where the desk's own handlers wait meanwhile.
constexpr const wchar_t* SAVED_HANDLERS = LR"(Software\Saved shell handlers)";

// Moves a key with all below it, or only removes the destination where there is none.
void MoveKey(HKEY fromRoot, const CStringW& from, HKEY toRoot, const CStringW& to)
{
    RegDeleteTreeW(toRoot, to);
    UniqueRegistryKey source, destination;
    if (RegOpenKeyExW(fromRoot, from, 0, KEY_READ, source.Put()) != ERROR_SUCCESS)
        return;
    ASSERT_EQ(RegCreateKeyExW(toRoot, to, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, destination.Put(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegCopyTreeW(source.Get(), nullptr, destination.Get()), ERROR_SUCCESS);
    RegDeleteTreeW(fromRoot, from);
}
} // namespace

// A file of its own: a program that an earlier recorder started may still be on its way to write it down.
CShellRecorder::CShellRecorder() : m_sRecordName(L"opened-" + cf::GuidToString(cf::NewGuid()) + L".txt")
{
    for (const wchar_t* name : CLASSES)
        MoveKey(HKEY_CLASSES_ROOT, cf::JoinPath(name, L"shell"), HKEY_CURRENT_USER, cf::JoinPath(SAVED_HANDLERS, name));
    RegSetValueW(HKEY_CLASSES_ROOT, L".html", REG_SZ, L"htmlfile", 0);
    const CStringW command = Formatted(LR"("%s" "%s" "%%1")", ProgramPath(L"record_opened.exe"), m_sRecordName);
    for (const wchar_t* name : CLASSES)
        RegSetValueW(HKEY_CLASSES_ROOT, cf::JoinPath(name, LR"(shell\open\command)"), REG_SZ, command, 0);
}

// The desk's handlers are back for the tests after this one.
CShellRecorder::~CShellRecorder()
{
    for (const wchar_t* name : CLASSES)
        MoveKey(HKEY_CURRENT_USER, cf::JoinPath(SAVED_HANDLERS, name), HKEY_CLASSES_ROOT, cf::JoinPath(name, L"shell"));
    RegDeleteTreeW(HKEY_CURRENT_USER, SAVED_HANDLERS);
}

std::string CShellRecorder::Opened() const
{
    return ReadTestFile(TempPath(m_sRecordName));
}

bool CShellRecorder::WaitFor(std::string_view part) const
{
    return WaitUntil([&] { return Opened().find(part) != std::string::npos; });
}
