#pragma once

#include "FileInspector.h"
#include "JsonData.h"

namespace pxw
{
using namespace jsondata;

inline constexpr const wchar_t* REPUTATION_FILE = L"%DATADIR%\\reputation.json";

// What a caller has said about a file. Any of the three may be missing.
struct FileIdentity
{
    std::optional<Digest32> sha256;
    std::optional<Digest16> md5;
    CStringW path;
};

// A file as the disk and the reputation file know it.
struct KnownFile
{
    FileIdentity identity;
    std::optional<InspectedFile> onDisk;
    Json record = Json::object();
};

// Fails as the disk does for a file that cannot be read, unless a record has its digest.
HRESULT LookUpFile(const FileIdentity& identity, KnownFile& file) noexcept;
} // namespace pxw
