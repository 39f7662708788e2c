#include "SettingsManager.h"

namespace cf::settings
{
namespace
{
// Runs an operation on a path that names a key. The root is none: nobody can delete everything by an empty text.
template <class Body>
OBJRESULT WithPath(const CStore& store, const wchar_t* path, Body body) noexcept
{
    return UnderLock(store, [&] {
        const CStringW normalized = NormalizedPath(path);
        RETURN_HR_IF(OBJERR_INVALIDARG, normalized.IsEmpty());
        return body(normalized);
    });
}

OBJRESULT HandOutKey(const std::shared_ptr<CStore>& store, const CStringW& path, ISettingsKey** out)
{
    RETURN_HR_IF(OBJERR_INVALIDARG, !out);
    MakeObject<CSettingsKey>(store, path).CopyTo(out);
    return OBJ_OK;
}

class CTransaction final : public CCountedObject<ISettingsTransaction>
{
public:
    explicit CTransaction(std::shared_ptr<CStore> store) : m_spStore(std::move(store)) {}

    OBJRESULT CreateKey(const wchar_t* path, ISettingsKey** out) override
    {
        return WithPath(*m_spStore, path, [&](const CStringW& key) {
            RETURN_IF_FAILED(HandOutKey(m_spStore, key, out));
            return AddKey(*out, false);
        });
    }

    OBJRESULT AddKey(ISettingsKey* key, bool) override
    {
        return UnderLock(*m_spStore, [&] {
            auto own = Ref(key).As<CSettingsKey>();
            RETURN_HR_IF(OBJERR_INVALIDARG, !own);
            m_keys.push_back(std::move(own));
            return OBJ_OK;
        });
    }

    OBJRESULT Commit() override
    {
        return UnderLock(*m_spStore, [&] {
            for (const auto& key : std::exchange(m_keys, {}))
                RETURN_IF_FAILED(key->Save());
            return OBJ_OK;
        });
    }

private:
    const std::shared_ptr<CStore> m_spStore;
    std::vector<Ref<CSettingsKey>> m_keys;
};

struct CWatch final : CCountedObject<IObject>
{
    UniqueRegistryKey key;
};
} // namespace

OBJRESULT CSettingsManager::CreateKey(const wchar_t* path, ISettingsKey** out)
{
    return WithPath(*m_spStore, path, [&](const CStringW& key) {
        RETURN_IF_FAILED(m_spStore->Write(key, {}));
        return HandOutKey(m_spStore, key, out);
    });
}

OBJRESULT CSettingsManager::OpenKey(const wchar_t* path, ISettingsKey** out)
{
    return WithPath(*m_spStore, path, [&](const CStringW& key) {
        RETURN_IF_FAILED_EXPECTED(m_spStore->Find(key));
        return HandOutKey(m_spStore, key, out);
    });
}

OBJRESULT CSettingsManager::SaveKey(ISettingsKey* key)
{
    const auto own = Ref(key).As<CSettingsKey>();
    RETURN_HR_IF(OBJERR_INVALIDARG, !own);
    return own->Save();
}

OBJRESULT CSettingsManager::DeleteKey(const wchar_t* path)
{
    return WithPath(*m_spStore, path, [&](const CStringW& key) { return m_spStore->Delete(key); });
}

OBJRESULT CSettingsManager::DeleteKeyIfEmpty(const wchar_t* path)
{
    return WithPath(*m_spStore, path, [&](const CStringW& key) {
        KeyContents contents;
        RETURN_IF_FAILED_EXPECTED(m_spStore->List(key, contents));
        return contents.values.empty() && contents.subkeys.empty() ? m_spStore->Delete(key) : OBJ_FALSE;
    });
}

OBJRESULT CSettingsManager::NewTransaction(ISettingsTransaction** out)
{
    return Guarded(OBJERR_OUTOFMEMORY, [&] {
        RETURN_HR_IF(OBJERR_INVALIDARG, !out);
        MakeObject<CTransaction>(m_spStore).CopyTo(out);
        return OBJ_OK;
    });
}

OBJRESULT CSharedSettings::WatchKey(const wchar_t* path, HANDLE event, IObject** watch)
{
    return WithPath(*m_spStore, path, [&](const CStringW& key) {
        RETURN_HR_IF(OBJERR_INVALIDARG, !event || !watch);
        const auto started = MakeObject<CWatch>();
        RETURN_IF_FAILED(static_cast<CRegistryStore&>(*m_spStore).Watch(key, event, started->key));
        started.CopyTo(watch);
        return OBJ_OK;
    });
}

void* CSharedSettings::FindInterface(const GUID& iid)
{
    return CImplements::FindInterface(iid == IID_SettingsReader ? ISettingsManager::ID : iid);
}

OBJRESULT CFileSettings::OpenDatabase(const wchar_t* path, DWORD mode, void*)
{
    RETURN_HR_IF(OBJERR_INVALIDARG, !path || !*path);
    return UnderLock(Store(), [&] { return Store().Open(path, (mode & DATABASE_OPEN_EXISTING) != 0); });
}

OBJRESULT CFileSettings::CloseDatabase()
{
    const CStoreLock lock(Store());
    Store().Close();
    return OBJ_OK;
}

void* CFileSettings::FindInterface(const GUID& iid)
{
    if (iid == IID_SettingsFileTransactions)
        return static_cast<ISettingsTransactions*>(this);
    return CImplements::FindInterface(iid == IID_SettingsFileStore ? ISettingsManager::ID : iid);
}
} // namespace cf::settings
