#include <cf/Paths.h>

#include <cf/CfLib.h>

#include <versionhelpers.h>

#include <algorithm>

namespace cf
{
namespace
{
constexpr int MAX_LONG_PATH = 32767;
constexpr std::wstring_view LONG_PREFIX = LR"(\\?\)";
constexpr std::wstring_view LONG_NETWORK_PREFIX = LR"(\\?\UNC\)";

std::optional<CStringW> TextOf(IValueObject* created)
{
    const auto value = Ref<IValueObject>::Adopt(created);
    return value ? std::optional<CStringW>(value->GetText()) : std::nullopt;
}

CStringW WithoutLongPrefix(const CStringW& path)
{
    if (path.View().starts_with(LONG_NETWORK_PREFIX))
        return LR"(\\)" + path.Mid(LONG_NETWORK_PREFIX.size());
    return path.View().starts_with(LONG_PREFIX) ? path.Mid(LONG_PREFIX.size()) : path;
}

bool IsNetworkPath(const CStringW& plainPath)
{
    return plainPath.View().starts_with(LR"(\\)");
}
} // namespace

std::optional<CStringW> ExpandPathVariable(const wchar_t* text)
{
    return TextOf(CfExpandPathVariable(text));
}

std::optional<CStringW> GetFrameworkDirectory()
{
    return TextOf(CfGetFrameworkDirectory());
}

std::optional<LocalizedFile> FindLocalizedFile(const wchar_t* folder, const wchar_t* fileName)
{
    LANGID language = 0;
    const auto path = TextOf(CfFindLocalizedFile(folder, fileName, &language));
    return path ? std::optional(LocalizedFile{*path, language}) : std::nullopt;
}

std::optional<CStringW> GetModulePath(HMODULE module)
{
    for (int size = MAX_PATH; size < 2 * MAX_LONG_PATH; size *= 2)
    {
        CStringW path;
        const auto length =
            static_cast<int>(GetModuleFileNameW(module, path.GetBuffer(size), static_cast<DWORD>(size)));
        if (length == 0)
            break;
        if (length < size)
            return path.Left(length);
    }
    return std::nullopt;
}

std::optional<CStringW> GetModuleDirectory(HMODULE module)
{
    const auto path = GetModulePath(module);
    return path ? std::optional(path->Left(path->ReverseFind(L'\\'))) : std::nullopt;
}

CStringW JoinPath(const CStringW& folder, const wchar_t* name)
{
    return CStringW(folder).TrimRight(L"\\") + L'\\' + CStringW(name).TrimLeft(L"\\");
}

CStringW GetFinalPath(HANDLE file)
{
    constexpr int MAX_FINAL_PATH = 32767;

    if (GetFileType(file) != FILE_TYPE_DISK)
        return {};
    CStringW path;
    const DWORD length = GetFinalPathNameByHandleW(file, path.GetBuffer(MAX_FINAL_PATH), MAX_FINAL_PATH, 0);
    return path.Left(length < MAX_FINAL_PATH ? static_cast<int>(length) : 0);
}

CStringW GetFinalPath(const wchar_t* path)
{
    const UniqueHandle file(CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file ? GetFinalPath(file.Get()) : CStringW();
}

// Wine counts no handles, so each value is tried, as far as a process with a few thousand handles goes.
std::vector<HANDLE> FindHandlesOnFile(const CStringW& finalPath)
{
    constexpr ULONG_PTR STEP = 4;
    constexpr ULONG_PTR LAST = 0x4000;

    std::vector<HANDLE> handles;
    for (ULONG_PTR value = STEP; value <= LAST && !finalPath.IsEmpty(); value += STEP)
    {
        if (const auto handle = reinterpret_cast<HANDLE>(value); GetFinalPath(handle).CompareNoCase(finalPath) == 0)
            handles.push_back(handle);
    }
    return handles;
}

CStringW ConvertPathForDisplay(const CStringW& path)
{
    // Only a local disk is asked for long names: merely showing a path must not contact a server.
    CStringW plain = WithoutLongPrefix(path);
    if (plain.Find(L'~') < 0 || plain.Find(L":\\") != 1 || GetDriveTypeW(plain.Left(3)) != DRIVE_FIXED)
        return plain;

    CStringW expanded;
    const DWORD length = GetLongPathNameW(plain, expanded.GetBuffer(MAX_LONG_PATH), MAX_LONG_PATH);
    return length && length < MAX_LONG_PATH ? expanded.Left(static_cast<int>(length)) : plain;
}

bool Is64BitWindows() noexcept
{
    SYSTEM_INFO system;
    GetNativeSystemInfo(&system);
    return system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
           system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64;
}

bool IsWindowsVersionAtLeast(WindowsVersion version) noexcept
{
    return version == WindowsVersion::Vista ? IsWindowsVistaOrGreater() : IsWindows8OrGreater();
}

bool CPathParts::Set(const wchar_t* path)
{
    m_sPath = path;
    m_nTitle = std::max(m_sPath.ReverseFind(L'\\'), m_sPath.ReverseFind(L'/')) + 1;
    const int dot = m_sPath.ReverseFind(L'.');
    m_nExtension = dot >= m_nTitle ? dot : m_sPath.GetLength();
    return !m_sPath.IsEmpty();
}

CStringW CPathParts::GetRoot() const
{
    const CStringW path = WithoutLongPrefix(m_sPath);
    if (!IsNetworkPath(path))
        return path.Find(L':') == 1 ? path.Left(2) + L'\\' : CStringW();

    const int share = path.Find(L'\\', 2) + 1;
    const int end = share ? path.Find(L'\\', share) : -1;
    return (end < 0 ? path : path.Left(end)) + L'\\';
}
} // namespace cf
