#include "FileStore.h"

#include <cf/Guard.h>
#include <cf/Paths.h>

namespace cf::settings
{
namespace
{
OBJRESULT FromFileResult(HRESULT result) noexcept
{
    return FromWin32(static_cast<DWORD>(HRESULT_CODE(result)));
}

// The rest of a path below `parent`; empty when it does not lie there.
CStringW PathBelow(const CStringW& parent, const CStringW& path)
{
    const CStringW prefix = parent + L'\\';
    return path.Left(prefix.GetLength()).CompareNoCase(prefix) == 0 ? path.Mid(prefix.GetLength()) : CStringW();
}
} // namespace

OBJRESULT CFileStore::Open(const CStringW& file, bool mustExist)
{
    Close();
    std::string text;
    const OBJRESULT read = FromFileResult(ReadWholeFile(file, text));
    RETURN_HR_IF_EXPECTED(read, FAILED(read) && (mustExist || read != CFERR_NOT_FOUND));

    auto keys = ParseSettings(text);
    RETURN_HR_IF(CFERR_FILE_CORRUPT, !keys);
    m_sFile = file;
    m_keys = std::move(*keys);
    return OBJ_OK;
}

void CFileStore::Close() noexcept
{
    m_sFile.Empty();
    m_keys.clear();
}

OBJRESULT CFileStore::Find(const CStringW& path)
{
    RETURN_HR_IF(CFERR_NOT_INITIALIZED, m_sFile.IsEmpty());
    return m_keys.contains(path) ? OBJ_OK : CFERR_NOT_FOUND;
}

OBJRESULT CFileStore::Read(const CStringW& path, const CStringW& name, Value& value)
{
    RETURN_IF_FAILED_EXPECTED(Find(path));
    const NamedValues& values = m_keys.at(path);
    const auto found =
        std::ranges::find_if(values, [&](const auto& entry) { return entry.first.CompareNoCase(name) == 0; });
    RETURN_HR_IF_EXPECTED(CFERR_NOT_FOUND, found == values.end());
    value = found->second;
    return OBJ_OK;
}

OBJRESULT CFileStore::List(const CStringW& path, KeyContents& contents)
{
    RETURN_IF_FAILED_EXPECTED(Find(path));
    contents.values = m_keys.at(path);
    for (const auto& key : m_keys)
    {
        if (const CStringW name = PathBelow(path, key.first); !name.IsEmpty() && name.Find(L'\\') < 0)
            contents.subkeys.push_back(name);
    }
    return OBJ_OK;
}

OBJRESULT CFileStore::Write(const CStringW& path, const Changes& changes)
{
    KeyTree keys = m_keys;
    ApplyChanges(keys, path, changes);
    return Replace(std::move(keys));
}

OBJRESULT CFileStore::Delete(const CStringW& path)
{
    RETURN_IF_FAILED_EXPECTED(Find(path));
    KeyTree keys = m_keys;
    keys.erase(path);
    std::erase_if(keys, [&](const auto& key) { return !PathBelow(path, key.first).IsEmpty(); });
    return Replace(std::move(keys));
}

OBJRESULT CFileStore::Replace(KeyTree keys)
{
    RETURN_HR_IF(CFERR_NOT_INITIALIZED, m_sFile.IsEmpty());
    RETURN_HR_IF_EXPECTED(OBJ_OK, keys == m_keys);

    const auto text = PrintSettings(keys);
    RETURN_HR_IF(OBJERR_INVALIDARG, !text);
    RETURN_IF_FAILED(FromFileResult(ReplaceWholeFile(m_sFile, *text)));
    m_keys = std::move(keys);
    return OBJ_OK;
}
} // namespace cf::settings
