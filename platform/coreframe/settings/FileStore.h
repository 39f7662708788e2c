#pragma once

#include "SettingsText.h"

namespace cf::settings
{
// The settings of one file, as they were when it was opened. Each change rewrites the file, without its comments.
class CFileStore final : public CStore
{
public:
    CFileStore() : CStore(nullptr) {}

    OBJRESULT Open(const CStringW& file, bool mustExist);
    void Close() noexcept;

    OBJRESULT Find(const CStringW& path) override;
    OBJRESULT Read(const CStringW& path, const CStringW& name, Value& value) override;
    OBJRESULT List(const CStringW& path, KeyContents& contents) override;
    OBJRESULT Write(const CStringW& path, const Changes& changes) override;
    OBJRESULT Delete(const CStringW& path) override;

private:
    OBJRESULT Replace(KeyTree keys);

    CStringW m_sFile;
    KeyTree m_keys;
};
} // namespace cf::settings
