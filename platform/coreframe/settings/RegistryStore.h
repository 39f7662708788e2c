#pragma once

#include "Store.h"

namespace cf::settings
{
// The settings that the user's processes share, in the registry under HKEY_CURRENT_USER.
class CRegistryStore final : public CStore
{
public:
    CRegistryStore();

    OBJRESULT Find(const CStringW& path) override;
    OBJRESULT Read(const CStringW& path, const CStringW& name, Value& value) override;
    OBJRESULT List(const CStringW& path, KeyContents& contents) override;
    OBJRESULT Write(const CStringW& path, const Changes& changes) override;
    OBJRESULT Delete(const CStringW& path) override;

    // The watch lasts while `key` is open.
    OBJRESULT Watch(const CStringW& path, HANDLE event, UniqueRegistryKey& key);

private:
    OBJRESULT Open(const CStringW& path, REGSAM access, UniqueRegistryKey& key) const;
    OBJRESULT Create(const CStringW& path, UniqueRegistryKey& key) const;

    CStringW m_sRoot;
    DWORD m_nViewFlag = 0;
};
} // namespace cf::settings
