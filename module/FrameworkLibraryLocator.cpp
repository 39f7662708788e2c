#include "module/FrameworkLibraryLocator.h"

#include "module/PrivateProfile.h"

#include <cf/Paths.h>
#include <cf/Text.h>

#include <shlwapi.h>

namespace
{
constexpr const wchar_t* ISOLATION_SECTION = L"isolation";
constexpr const wchar_t* DEFAULT_HIVE = LR"(Software\Corvan\Isolation)";
constexpr size_t SILO_SIZE = 40;
constexpr size_t HIVE_SIZE = 100;

std::optional<CStringW> FindPaddockIni(const CStringW& modulePath)
{
    for (CStringW folder = modulePath; folder.ReverseFind(L'\\') > 0;)
    {
        folder = folder.Left(folder.ReverseFind(L'\\'));
        if (PathIsUNCServerW(folder))
            break;
        if (CStringW path = cf::JoinPath(folder, L"paddock.ini"); PathFileExistsW(path))
            return path;
    }
    return std::nullopt;
}

// Nothing for a value that fills its buffer, since it may have been cut.
template <size_t SIZE>
std::optional<CStringW> ReadWholeValue(const CStringW& iniPath, const wchar_t* key, const wchar_t* fallback)
{
    wchar_t value[SIZE];
    const bool isWhole = ReadIniString(ISOLATION_SECTION, key, fallback, value, iniPath) < SIZE - 1;
    return isWhole ? std::optional<CStringW>(value) : std::nullopt;
}

std::optional<CStringW> ReadIsolationSilo(const CStringW& iniPath)
{
    auto silo = ReadWholeValue<SILO_SIZE>(iniPath, L"silo", L"");
    return silo && cf::ParseGuid(silo->View()) ? silo : std::nullopt;
}

DWORD ReadRegistryView(const CStringW& iniPath)
{
    wchar_t isNative[2];
    ReadIniString(ISOLATION_SECTION, L"Native64", L"0", isNative, iniPath);
    return isNative[0] == L'1' ? 0 : KEY_WOW64_32KEY;
}

std::optional<CStringW> ReadIsolationHive(const CStringW& iniPath, DWORD viewFlag)
{
    auto hive = ReadWholeValue<HIVE_SIZE>(iniPath, L"reghive", DEFAULT_HIVE);
    if (!hive)
        return std::nullopt;

    UniqueRegistryKey key;
    const LSTATUS status = RegOpenKeyExW(HKEY_LOCAL_MACHINE, *hive, 0, KEY_READ | viewFlag, key.Put());
    const bool isUsable = status == ERROR_SUCCESS || status == ERROR_ACCESS_DENIED || status == ERROR_FILE_NOT_FOUND;
    return isUsable ? hive : std::nullopt;
}

std::optional<CStringW> ReadFrameworkRoot(const Isolation& isolation)
{
    const CStringW keyPath = Formatted(LR"(%s\%s\Core Frame)", isolation.hive, isolation.silo);
    UniqueRegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ | isolation.viewFlag, key.Put()) != ERROR_SUCCESS)
        return std::nullopt;

    wchar_t root[MAX_PATH] = {};
    DWORD size = sizeof(root);
    const LSTATUS status =
        RegGetValueW(key.Get(), nullptr, L"CFRootX64", RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr, root, &size);
    return status == ERROR_SUCCESS && *root ? std::optional<CStringW>(root) : std::nullopt;
}
} // namespace

std::optional<Isolation> ReadIsolation(const CStringW& modulePath)
{
    const auto iniPath = FindPaddockIni(modulePath);
    if (!iniPath)
        return std::nullopt;

    const DWORD viewFlag = ReadRegistryView(*iniPath);
    const auto silo = ReadIsolationSilo(*iniPath);
    const auto hive = ReadIsolationHive(*iniPath, viewFlag);
    return silo && hive ? std::optional(Isolation{*silo, *hive, viewFlag}) : std::nullopt;
}

std::optional<CStringW> LocateFrameworkLibrary(const Isolation& isolation)
{
    const auto root = ReadFrameworkRoot(isolation);
    if (!root)
        return std::nullopt;

    const CStringW path = cf::JoinPath(*root, L"cfLib.dll");
    return path.GetLength() < MAX_PATH ? std::optional(path) : std::nullopt;
}
