#pragma once

#include <pxw/Reputation.h>

namespace pxw
{
// What a file on the disk says about itself. The times count seconds since 1970.
struct InspectedFile
{
    Digest32 sha256;
    Digest16 md5;
    CStringW publisher;
    CStringW version;
    uint64_t created;
    uint64_t lastUsed;
};

// HR_FILE_NOT_FOUND also when the folder is missing. A file that has not changed is read only once.
HRESULT InspectFile(const CStringW& path, InspectedFile& file);
} // namespace pxw
