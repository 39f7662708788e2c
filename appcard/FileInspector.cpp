/*
 * Tells whether a suspect file is there and can be shown in Explorer. Load fetches the protection
 * plugin, which FileIsPresent then informs around its search through InFileCheck. Files in the
 * assembly cache are sorted out by comparing the path with cache folders found through the
 * registry or the environment.
 */
#include "appcard/FileInspector.h"

namespace
{
constexpr const wchar_t* FUSION_KEY = L"SOFTWARE\\Microsoft\\Fusion";

bool IsCacheViewerDisabled(HKEY fusion)
{
    std::array<BYTE, sizeof(uint64_t)> flag{};
    DWORD size = flag.size();
    // A value that is absent, of another type or longer than the 8 bytes of the buffer counts as
    // not disabled.
    return RegGetValueW(fusion, nullptr, L"DisableCacheViewer", RRF_RT_REG_BINARY, nullptr, flag.data(), &size) ==
               ERROR_SUCCESS &&
           flag.front() != 0;
}

// The folders that hold a folder "assembly" of the cache.
std::vector<CStringW> CacheRoots(HKEY fusion)
{
    wchar_t folder[MAX_PATH + 1] = {};
    DWORD size = sizeof(folder);
    // A configured location replaces both default folders; it is not added to them.
    if (RegGetValueW(fusion, nullptr, L"CacheLocation", RRF_RT_REG_SZ, nullptr, folder, &size) == ERROR_SUCCESS)
        return {folder};

    const DWORD length = GetEnvironmentVariableW(L"windir", folder, std::size(folder));
    if (length == 0 || length >= std::size(folder))
        return {};
    return {folder, cf::JoinPath(folder, L"Microsoft.NET")};
}
} // namespace

OBJRESULT CFileInspector::Load()
{
    // Any success is OBJ_OK here: the card's creator takes OBJ_FALSE for a kind of card that has no document.
    RETURN_IF_FAILED(m_loader.CreateOptionalObject(IRealtimeProtection::ID, m_spProtection));
    if (!m_spProtection)
        TraceError(L"The real-time protection plugin gave no object");
    return OBJ_OK;
}

bool CFileInspector::FileIsPresent(const CStringW& path) const
{
    // The find handle is closed inside the step, so the whole search lies between EnterFileCheck
    // and LeaveFileCheck.
    const bool found = InFileCheck([&] {
        WIN32_FIND_DATAW entry;
        return static_cast<bool>(UniqueFind(FindFirstFileW(path, &entry)));
    });
    return found && !IsInAssemblyCache(path);
}

bool IsInAssemblyCache(const CStringW& path)
{
    UniqueRegistryKey fusion;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, FUSION_KEY, 0, KEY_READ, fusion.Put()) != ERROR_SUCCESS ||
        IsCacheViewerDisabled(fusion.Get()))
        return false;

    return std::ranges::any_of(CacheRoots(fusion.Get()), [&](const CStringW& root) {
        // The backslash at the end keeps a sibling such as "C:\Windows\assembly2" from matching
        // "C:\Windows\assembly\".
        const CStringW cache = cf::JoinPath(root, L"assembly\\");
        return path.Left(cache.GetLength()).CompareNoCase(cache) == 0;
    });
}

CStringW FolderOf(const CStringW& path)
{
    // ReverseFind gives -1 when there is no backslash, so the length becomes 0; for "C:\a\b.exe"
    // it finds 4 and the first 5 characters, "C:\a\", are returned.
    return path.Left(path.ReverseFind(L'\\') + 1);
}
