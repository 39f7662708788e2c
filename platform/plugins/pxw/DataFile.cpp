#include "DataFile.h"

#include <cf/Paths.h>
#include <cf/Text.h>

namespace pxw
{
namespace
{
constexpr DWORD MAX_LONG_PATH = 32768;

CStringW FullPath(const CStringW& path)
{
    CStringW full;
    const DWORD length = GetFullPathNameW(path, MAX_LONG_PATH, full.GetBuffer(MAX_LONG_PATH), nullptr);
    full.ReleaseBuffer(length < MAX_LONG_PATH ? static_cast<int>(length) : 0);
    return cf::ConvertPathForDisplay(full);
}

// With the framework's variables or the environment's replaced.
CStringW PathOf(const Json& record)
{
    const CStringW path = FromUtf8(record.value("path", ""));
    if (auto expanded = cf::ExpandPathVariable(path))
        return *expanded;

    CStringW expanded;
    ExpandEnvironmentStringsW(path, expanded.GetBuffer(MAX_LONG_PATH), MAX_LONG_PATH);
    expanded.ReleaseBuffer();
    return expanded;
}

template <class Digest>
bool HasDigest(const Json& record, const char* name, const std::optional<Digest>& digest)
{
    return digest && _stricmp(record.value(name, "").c_str(), ToHex(*digest).c_str()) == 0;
}

// The weaker digest decides only where the stronger is not known on both sides.
bool MatchesDigest(const Json& record, const FileIdentity& identity)
{
    if (identity.sha256 && record.contains("sha256"))
        return HasDigest(record, "sha256", identity.sha256);
    return HasDigest(record, "md5", identity.md5);
}

// A record with a digest is about those bytes alone, whatever lies at its path now.
bool MatchesPath(const Json& record, const CStringW& fullPath)
{
    return !record.contains("sha256") && !record.contains("md5") && record.contains("path") &&
           FullPath(PathOf(record)).CompareNoCase(fullPath) == 0;
}

const Json* FindRecord(const Json& data, const KnownFile& file)
{
    const Json::array_t& records = ArrayAt(data, "files");
    auto found =
        std::ranges::find_if(records, [&](const Json& record) { return MatchesDigest(record, file.identity); });
    if (found == records.end() && file.onDisk)
    {
        const CStringW fullPath = FullPath(file.identity.path);
        found = std::ranges::find_if(records, [&](const Json& record) { return MatchesPath(record, fullPath); });
    }
    return found == records.end() ? nullptr : &*found;
}

// Fills `onDisk` only when what lies at the path is the file that the digests name.
HRESULT LookOnDisk(KnownFile& file)
{
    FileIdentity& identity = file.identity;
    RETURN_HR_IF_EXPECTED(HR_FILE_NOT_FOUND, identity.path.IsEmpty());

    InspectedFile found;
    RETURN_IF_FAILED_EXPECTED(InspectFile(identity.path, found));
    RETURN_HR_IF_EXPECTED(HR_FILE_NOT_FOUND, identity.sha256.value_or(found.sha256) != found.sha256 ||
                                                 identity.md5.value_or(found.md5) != found.md5);
    identity.sha256 = found.sha256;
    identity.md5 = found.md5;
    file.onDisk = std::move(found);
    return S_OK;
}
} // namespace

HRESULT LookUpFile(const FileIdentity& identity, KnownFile& file) noexcept
{
    return ReadingJson([&] {
        file = {identity};
        const HRESULT onDisk = LookOnDisk(file);

        Json data;
        RETURN_IF_FAILED(LoadDataFile(REPUTATION_FILE, data));
        const Json* record = FindRecord(data, file);
        if (!record)
            return onDisk;

        file.record = *record;
        if (identity.path.IsEmpty())
            file.identity.path = PathOf(*record);
        return S_OK;
    });
}
} // namespace pxw
