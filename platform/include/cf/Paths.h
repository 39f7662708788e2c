#pragma once

#include <cf/Handle.h>
#include <cf/Values.h>

#include <optional>
#include <vector>

namespace cf
{
// Replaces %INSTALLDIR%, %INSTALLDIR64%, %MUIDIR%, %BRANDINGDIR%, %DATADIR%, %CFDATA%, %CFSETDB% and %APPID%;
// nothing when the text names another variable. Folders end without a backslash. Each default lies beside
// cfLib.dll, and an environment variable such as CF_DATADIR overrides it; the value "-" leaves it undefined.
std::optional<CStringW> ExpandPathVariable(const wchar_t* text);

// The folder of cfLib.dll and of the framework's other libraries.
std::optional<CStringW> GetFrameworkDirectory();

struct LocalizedFile
{
    CStringW path;
    LANGID language;
};

// Looks in the sub-folders named after the user's language ("de-AT", then "de"), then "en-US", then the folder itself.
std::optional<LocalizedFile> FindLocalizedFile(const wchar_t* folder, const wchar_t* fileName);

// The language in which a module's pages, or else its strings, are stored.
std::optional<LANGID> GetResourceFileLanguage(const wchar_t* path);

std::optional<CStringW> GetModulePath(HMODULE module);
std::optional<CStringW> GetModuleDirectory(HMODULE module);

// Joins with exactly one backslash.
CStringW JoinPath(const CStringW& folder, const wchar_t* name);

// Where an open file or folder really is, whatever links, short names and dots led there; empty for a handle that
// is neither, and for a path that cannot be opened.
CStringW GetFinalPath(HANDLE file);
CStringW GetFinalPath(const wchar_t* path);

// This process's handles that are open on the file of that final path.
std::vector<HANDLE> FindHandlesOnFile(const CStringW& finalPath);

// The path as a person would write it: no long-path prefix, no 8.3 names.
CStringW ConvertPathForDisplay(const CStringW& path);

bool Is64BitWindows() noexcept;

enum class WindowsVersion
{
    Vista = 1,
    Windows8 = 2,
};
bool IsWindowsVersionAtLeast(WindowsVersion version) noexcept;

// "C:\Tools\setup.exe" is the root "C:\", the directory "C:\Tools\", the title "setup" and the extension ".exe".
class CPathParts
{
public:
    // Refuses a null or empty path.
    bool Set(const wchar_t* path);

    CStringW GetRoot() const;
    CStringW GetDirectory() const { return m_sPath.Left(m_nTitle); }
    CStringW GetFileName() const { return m_sPath.Mid(m_nTitle); }
    CStringW GetTitle() const { return m_sPath.Mid(m_nTitle, m_nExtension - m_nTitle); }
    CStringW GetExtension() const { return m_sPath.Mid(m_nExtension); }

private:
    CStringW m_sPath;
    int m_nTitle = 0;
    int m_nExtension = 0;
};

// While it lives, a missing disk or an unreachable share fails this thread's call instead of raising a system box.
class [[nodiscard]] CFileAccessScope
{
public:
    CFileAccessScope() noexcept { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &m_nOldMode); }
    ~CFileAccessScope() { SetThreadErrorMode(m_nOldMode, nullptr); }

    CFileAccessScope(const CFileAccessScope&) = delete;
    CFileAccessScope& operator=(const CFileAccessScope&) = delete;

private:
    DWORD m_nOldMode = 0;
};

// Nothing when the module lacks the string or holds it empty.
std::optional<CStringW> LoadModuleString(HMODULE module, UINT id);

// A module that is loaded for its resources.
class CResourceDll
{
public:
    bool Load(const wchar_t* path, DWORD flags = LOAD_LIBRARY_AS_DATAFILE) noexcept;
    HMODULE Handle() const noexcept { return m_hModule.Get(); }
    std::optional<CStringW> GetString(UINT id) const { return LoadModuleString(Handle(), id); }

private:
    UniqueModule m_hModule;
};

// The texts of a file's version resource; each is empty when the file has none.
class CFileVersionInfo
{
public:
    bool Load(const wchar_t* path);

    CStringW GetText(const wchar_t* name) const;
    CStringW GetDescription() const { return GetText(L"FileDescription"); }

private:
    Bytes m_block;
};

// Whole small files. Writing creates the folders that are missing.
HRESULT ReadWholeFile(const wchar_t* path, std::string& content);
HRESULT ReplaceWholeFile(const wchar_t* path, std::string_view content); // readers see the old or the new, never half
HRESULT AppendLine(const wchar_t* path, std::string_view line);          // safe beside other processes that append
} // namespace cf
