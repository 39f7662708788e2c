#include <cf/Paths.h>

#include <cf/Guard.h>
#include <cf/Text.h>

namespace cf
{
namespace
{
constexpr LONGLONG MAX_WHOLE_FILE_SIZE = 256 * 1024 * 1024;
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

void CreateParentFolders(const CStringW& path)
{
    const CStringW parent = path.Left(path.ReverseFind(L'\\'));
    if (parent.IsEmpty() || GetFileAttributesW(parent) != INVALID_FILE_ATTRIBUTES)
        return;
    CreateParentFolders(parent);
    CreateDirectoryW(parent, nullptr);
}

HRESULT WriteOnce(const wchar_t* path, DWORD access, DWORD disposition, std::string_view content)
{
    CreateParentFolders(path);
    const UniqueHandle file(CreateFileW(path, access, SHARE_ALL, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    RETURN_LAST_ERROR_IF(!file);

    DWORD written = 0;
    RETURN_LAST_ERROR_IF(!WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
    RETURN_HR_IF(Win32Result(ERROR_DISK_FULL), written != content.size());
    return S_OK;
}

// A file cannot be replaced while somebody reads it, which takes only a moment.
HRESULT MoveOverReaders(const wchar_t* from, const wchar_t* to)
{
    constexpr int MOST_TRIES = 100;
    constexpr DWORD PAUSE_MS = 20;

    for (int tries = 1; !MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING); ++tries)
    {
        const DWORD error = GetLastError();
        if (tries == MOST_TRIES || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
            return LastErrorResult();
        Sleep(PAUSE_MS);
    }
    return S_OK;
}

template <class Visit>
BOOL CALLBACK VisitName(HMODULE, const wchar_t*, wchar_t* name, LONG_PTR visit)
{
    return (*reinterpret_cast<Visit*>(visit))(name);
}

BOOL CALLBACK TakeLanguage(HMODULE, const wchar_t*, const wchar_t*, WORD language, LONG_PTR out)
{
    *reinterpret_cast<std::optional<LANGID>*>(out) = language;
    return FALSE;
}
} // namespace

HRESULT ReadWholeFile(const wchar_t* path, std::string& content)
{
    const UniqueHandle file(CreateFileW(path, GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING, 0, nullptr));
    RETURN_HR_IF_EXPECTED(LastErrorResult(), !file);

    LARGE_INTEGER size;
    RETURN_LAST_ERROR_IF(!GetFileSizeEx(file.Get(), &size));
    RETURN_HR_IF(Win32Result(ERROR_FILE_TOO_LARGE), size.QuadPart > MAX_WHOLE_FILE_SIZE);

    DWORD read = 0;
    content.resize(size.LowPart);
    RETURN_LAST_ERROR_IF(!ReadFile(file.Get(), content.data(), size.LowPart, &read, nullptr));
    content.resize(read);
    return S_OK;
}

HRESULT ReplaceWholeFile(const wchar_t* path, std::string_view content)
{
    const CStringW draft = Formatted(L"%s.%lu-%lu.tmp", path, GetCurrentProcessId(), GetCurrentThreadId());
    const ScopeExit removeDraft([&] { DeleteFileW(draft); });
    RETURN_IF_FAILED(WriteOnce(draft, GENERIC_WRITE, CREATE_ALWAYS, content));
    return TraceIfFailed(MoveOverReaders(draft, path));
}

HRESULT AppendLine(const wchar_t* path, std::string_view line)
{
    return WriteOnce(path, FILE_APPEND_DATA, OPEN_ALWAYS, std::string(line) + '\n');
}

std::optional<LANGID> GetResourceFileLanguage(const wchar_t* path)
{
    CResourceDll file;
    std::optional<LANGID> language;
    if (!file.Load(path))
        return language;

    for (const wchar_t* type : {RT_HTML, RT_STRING})
    {
        auto visit = [&](const wchar_t* name) {
            EnumResourceLanguagesW(file.Handle(), type, name, TakeLanguage, reinterpret_cast<LONG_PTR>(&language));
            return FALSE;
        };
        if (!language)
            EnumResourceNamesW(file.Handle(), type, VisitName<decltype(visit)>, reinterpret_cast<LONG_PTR>(&visit));
    }
    return language;
}

bool CResourceDll::Load(const wchar_t* path, DWORD flags) noexcept
{
    m_hModule.Reset(LoadLibraryExW(path, nullptr, flags));
    return static_cast<bool>(m_hModule);
}

std::optional<CStringW> LoadModuleString(HMODULE module, UINT id)
{
    // With no room for a copy, the system points at the text in the module itself.
    const wchar_t* text = nullptr;
    const int length = module ? LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0) : 0;
    return length > 0 ? std::optional(CStringW(text, length)) : std::nullopt;
}

bool CFileVersionInfo::Load(const wchar_t* path)
{
    m_block.resize(GetFileVersionInfoSizeW(path, nullptr));
    if (m_block.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(m_block.size()), m_block.data()))
        m_block.clear();
    return !m_block.empty();
}

CStringW CFileVersionInfo::GetText(const wchar_t* name) const
{
    void* value = nullptr;
    UINT size = 0;
    if (m_block.empty() || !VerQueryValueW(m_block.data(), L"\\VarFileInfo\\Translation", &value, &size) ||
        size < 2 * sizeof(WORD))
        return {};

    const auto* languageAndCodePage = static_cast<const WORD*>(value);
    const CStringW path =
        Formatted(L"\\StringFileInfo\\%04x%04x\\%s", languageAndCodePage[0], languageAndCodePage[1], name);
    if (!VerQueryValueW(m_block.data(), path, &value, &size) || size == 0)
        return {};

    const auto* text = static_cast<const wchar_t*>(value);
    return CStringW(text, static_cast<int>(wcsnlen(text, size)));
}
} // namespace cf
