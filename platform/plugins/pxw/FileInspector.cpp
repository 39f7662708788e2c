/*
 * Opens a file, identifies its present state, and computes its digests and version texts unless
 * that state was inspected before. InspectFile drives this: it opens the path, builds a stamp from
 * the handle, asks the shared store of recent results, and only on a miss reads the content and
 * remembers what it found. The store's lock is held just for the lookup and the insertion, so a
 * long read does not hold up other threads.
 */
#include "FileInspector.h"

#include <cf/Guard.h>
#include <cf/Paths.h>
#include <cf/Sync.h>
#include <cf/Time.h>

#include <bcrypt.h>

#include <bit>

namespace pxw
{
namespace
{
constexpr DWORD READ_BLOCK_SIZE = 256 * 1024;
constexpr size_t REMEMBERED_FILES = 64;

HRESULT NtResult(NTSTATUS status) noexcept
{
    return BCRYPT_SUCCESS(status) ? S_OK : HRESULT_FROM_NT(status);
}

// One digest computation: Begin, then Add for each block, then Finish once. A finished hash takes
// no more data, so another digest needs another object.
class CHash
{
public:
    HRESULT Begin(const wchar_t* algorithm)
    {
        RETURN_IF_FAILED(NtResult(BCryptOpenAlgorithmProvider(m_hProvider.Put(), algorithm, nullptr, 0)));
        return NtResult(BCryptCreateHash(m_hProvider.Get(), m_hHash.Put(), nullptr, 0, nullptr, 0, 0));
    }

    HRESULT Add(BYTE* data, DWORD size) { return NtResult(BCryptHashData(m_hHash.Get(), data, size, 0)); }

    HRESULT Finish(std::span<BYTE> digest)
    {
        return NtResult(BCryptFinishHash(m_hHash.Get(), digest.data(), static_cast<ULONG>(digest.size()), 0));
    }

private:
    static void CloseProvider(BCRYPT_ALG_HANDLE provider) noexcept { BCryptCloseAlgorithmProvider(provider, 0); }
    static void DestroyHash(BCRYPT_HASH_HANDLE hash) noexcept { BCryptDestroyHash(hash); }

    // Declared before the hash so that it is closed after it: members are destroyed in reverse
    // order.
    Unique<BCRYPT_ALG_HANDLE, CloseProvider> m_hProvider;
    Unique<BCRYPT_HASH_HANDLE, DestroyHash> m_hHash;
};

// One state of one file, under whatever name.
struct FileStamp
{
    DWORD volume;
    DWORD indexHigh, indexLow;
    DWORD sizeHigh, sizeLow;
    // The change time also moves when only attributes or times are set, so a file whose write time
    // was put back after an edit still gets a new stamp.
    LONGLONG written, changed;

    auto operator<=>(const FileStamp&) const = default;
};

// A card asks about its file from several service objects in a row, and the file may be large.
class CRecentFiles
{
public:
    // Returns a copy made under the lock, so the result stays valid if another thread empties the
    // store.
    std::optional<InspectedFile> Find(const FileStamp& stamp) const
    {
        const cf::CSyncLock lock(m_lock);
        const auto entry = m_files.find(stamp);
        return entry == m_files.end() ? std::nullopt : std::optional(entry->second);
    }

    void Remember(const FileStamp& stamp, const InspectedFile& file)
    {
        const cf::CSyncLock lock(m_lock);
        // A full store is emptied as a whole. The 65th file finds 64 entries, clears them and is
        // then the only one.
        if (m_files.size() >= REMEMBERED_FILES)
            m_files.clear();
        m_files.emplace(stamp, file);
    }

private:
    cf::CCriticalSection m_lock;
    std::map<FileStamp, InspectedFile> m_files;
} g_recentFiles;

HRESULT OpenForReading(const CStringW& path, UniqueHandle& file)
{
    // Full sharing lets the open succeed while others write, rename or delete the file.
    // SECURITY_ANONYMOUS keeps a pipe server from impersonating the caller if the path names a
    // pipe.
    file.Reset(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN | SECURITY_SQOS_PRESENT | SECURITY_ANONYMOUS,
                           nullptr));
    const DWORD error = file ? ERROR_SUCCESS : GetLastError();
    RETURN_HR_IF_EXPECTED(HR_FILE_NOT_FOUND, error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
    RETURN_IF_FAILED(Win32Result(error));

    // Reading a pipe or a console might never end.
    RETURN_HR_IF(Win32Result(ERROR_BAD_FILE_TYPE), GetFileType(file.Get()) != FILE_TYPE_DISK);
    return S_OK;
}

HRESULT ReadDigests(HANDLE handle, InspectedFile& file)
{
    CHash sha256, md5;
    RETURN_IF_FAILED(sha256.Begin(BCRYPT_SHA256_ALGORITHM));
    RETURN_IF_FAILED(md5.Begin(BCRYPT_MD5_ALGORITHM));

    cf::Bytes block(READ_BLOCK_SIZE);
    DWORD read = 0;
    // Both hashes are fed from the same block, so the file is read once. The last pass reads zero
    // bytes and adds nothing, and an empty file gets the digests of empty input.
    do
    {
        RETURN_LAST_ERROR_IF(!ReadFile(handle, block.data(), READ_BLOCK_SIZE, &read, nullptr));
        RETURN_IF_FAILED(sha256.Add(block.data(), read));
        RETURN_IF_FAILED(md5.Add(block.data(), read));
    } while (read != 0);

    RETURN_IF_FAILED(sha256.Finish(file.sha256));
    return TraceIfFailed(md5.Finish(file.md5));
}

void ReadVersionTexts(const CStringW& path, InspectedFile& file)
{
    cf::CFileVersionInfo version;
    version.Load(path);
    file.publisher = version.GetText(L"CompanyName");
    file.version = version.GetText(L"FileVersion");
}
} // namespace

HRESULT InspectFile(const CStringW& path, InspectedFile& file)
{
    const cf::CFileAccessScope quietly;
    UniqueHandle handle;
    RETURN_IF_FAILED_EXPECTED(OpenForReading(path, handle));

    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO times;
    RETURN_LAST_ERROR_IF(!GetFileInformationByHandle(handle.Get(), &info));
    RETURN_LAST_ERROR_IF(!GetFileInformationByHandleEx(handle.Get(), FileBasicInfo, &times, sizeof(times)));

    // The last access time is left out of the stamp, since reading the file may itself move it.
    const FileStamp stamp{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
                          info.nFileSizeHigh,        info.nFileSizeLow,   times.LastWriteTime.QuadPart,
                          times.ChangeTime.QuadPart};
    if (auto known = g_recentFiles.Find(stamp))
    {
        file = std::move(*known);
        return S_OK;
    }

    file.created = SecondsFromFileTime(std::bit_cast<uint64_t>(info.ftCreationTime));
    file.lastUsed = SecondsFromFileTime(std::bit_cast<uint64_t>(info.ftLastAccessTime));
    RETURN_IF_FAILED(ReadDigests(handle.Get(), file));
    ReadVersionTexts(path, file);
    // Reached only after both digests succeeded, so a failed read leaves nothing behind in the
    // store.
    g_recentFiles.Remember(stamp, file);
    return S_OK;
}
} // namespace pxw
