#pragma once

#include "FileStore.h"
#include "RegistryStore.h"
#include "SettingsKey.h"

namespace cf::settings
{
// The keys of one store. Any thread may use it.
class CSettingsManager : public CCountedObject<ISettingsManager, ISettingsKeySaver>
{
public:
    OBJRESULT CreateKey(const wchar_t* path, ISettingsKey** out) override;
    OBJRESULT OpenKey(const wchar_t* path, ISettingsKey** out) override;
    OBJRESULT SaveKey(ISettingsKey* key) override;
    OBJRESULT SaveKey(ISettingsKey* key, bool) override { return SaveKey(key); }
    OBJRESULT DeleteKey(const wchar_t* path) override;
    OBJRESULT DeleteKeyIfEmpty(const wchar_t* path) override;

protected:
    explicit CSettingsManager(std::shared_ptr<CStore> store) : m_spStore(std::move(store)) {}

    OBJRESULT NewTransaction(ISettingsTransaction** out);

    const std::shared_ptr<CStore> m_spStore;
};

class CSharedSettings final : public CImplements<CSettingsManager, ISettingsTransactions, ISettingsWatcher>
{
public:
    CSharedSettings() : CImplements(std::make_shared<CRegistryStore>()) {}

    OBJRESULT OpenDatabase(const wchar_t*, DWORD, void*) override { return OBJERR_NOTIMPL; }
    OBJRESULT CloseDatabase() override { return OBJERR_NOTIMPL; }
    OBJRESULT BeginTransaction(ISettingsTransaction** out) override { return NewTransaction(out); }
    OBJRESULT WatchKey(const wchar_t* path, HANDLE event, IObject** watch) override;

private:
    void* FindInterface(const GUID& iid) override;
};

class CFileSettings final : public CImplements<CSettingsManager, ISettingsTransactions>
{
public:
    CFileSettings() : CImplements(std::make_shared<CFileStore>()) {}

    OBJRESULT OpenDatabase(const wchar_t* path, DWORD mode, void* reserved) override;
    OBJRESULT CloseDatabase() override;
    OBJRESULT BeginTransaction(ISettingsTransaction** out) override { return NewTransaction(out); }

private:
    void* FindInterface(const GUID& iid) override;
    CFileStore& Store() const noexcept { return static_cast<CFileStore&>(*m_spStore); }
};
} // namespace cf::settings
