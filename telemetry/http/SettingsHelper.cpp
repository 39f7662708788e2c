#include "SettingsHelper.h"

#include "module/SuiteObjects.h"

#include <cf/ErrorReport.h>
#include <cf/Paths.h>

namespace
{
constexpr const wchar_t* CLIENT_SETTINGS_FILE = L"%DATADIR%\\http\\client.dat";
constexpr DWORD REPORT_KIND_TRANSACTION = 1;

// An absent key or value is no error.
HRESULT AsResult(OBJRESULT code, std::source_location where = std::source_location::current())
{
    return code == CFERR_NOT_FOUND ? HR_NOT_FOUND : MapFrameworkResult(code, where);
}

// A store that answers success and hands back nothing has failed, as it has when it hands back no key.
template <class Interface>
OBJRESULT RequireObject(OBJRESULT code, const Ref<Interface>& object)
{
    return SUCCEEDED(code) && !object ? OBJERR_NOINTERFACE : code;
}

HRESULT ReportTransactionStep(OBJRESULT code, const wchar_t* keyPath = nullptr,
                              std::source_location where = std::source_location::current())
{
    if (FAILED(code))
    {
        cf::CErrorReport report(code, nullptr, nullptr, where);
        report.SetKind(REPORT_KIND_TRANSACTION);
        if (keyPath)
            report.AddString(L"key", keyPath);
    }
    return MapFrameworkResult(code, where);
}

// Editions of the framework register the file store under different ids.
HRESULT CreateFileStoreObject(Ref<cf::ISettingsManager>& out)
{
    if (SUCCEEDED(CreateSettingsStoreObject(out)) ||
        SUCCEEDED(CreateFrameworkObject(cf::OBJID_SettingsFileStore, cf::IID_SettingsFileStore, out.PutVoid())))
        return S_OK;
    return CreateFrameworkObject(cf::IID_SettingsFileStore, cf::IID_SettingsFileStore, out.PutVoid());
}
} // namespace

CSettingsHelper::~CSettingsHelper()
{
    FlushQueuedKeys();
    Close();
}

HRESULT CSettingsHelper::LoadClientSettingsFile() noexcept
{
    return Guarded([&] {
        FlushQueuedKeys();
        Close();

        const auto path = cf::ExpandPathVariable(CLIENT_SETTINGS_FILE);
        RETURN_HR_IF(Win32Result(ERROR_BAD_PATHNAME), !path);
        Ref<cf::ISettingsManager> store;
        RETURN_IF_FAILED(CreateFileStoreObject(store));

        const HRESULT loaded =
            CallTimeoutFunction([&] { return store->OpenDatabase(*path, cf::DATABASE_OPEN_EXISTING, nullptr); });
        if (FAILED(loaded))
        {
            TraceError(L"Cannot load %s", *path);
            return loaded;
        }

        ForgetKey();
        m_spKeySaver.Reset();
        m_spStore = m_spFileStore = store;
        store->QueryInterface(cf::IID_SettingsFileTransactions, m_spTransactions.PutVoid());
        return S_OK;
    });
}

HRESULT CSettingsHelper::Close() noexcept
{
    const auto file = std::exchange(m_spFileStore, nullptr);
    if (!file)
        return S_OK;

    ForgetKey();
    m_spTransactions.Reset();
    return MapFrameworkResult(file->CloseDatabase());
}

HRESULT CSettingsHelper::OpenKey(const wchar_t* path, Absent absent) noexcept
{
    return Guarded([&] {
        if (!m_spStore)
            RETURN_IF_FAILED_EXPECTED(OpenSharedStore());
        RETURN_HR_IF(E_INVALIDARG, !path || !*path);
        if (m_sKeyPath.CompareNoCase(path) == 0)
            return S_OK;

        ForgetKey();
        const OBJRESULT opened = FindOrCreateKey(path, absent);
        if (SUCCEEDED(opened))
            m_sKeyPath = path;
        else
            TraceVerbose(L"Cannot open %s", path);
        return AsResult(opened);
    });
}

HRESULT CSettingsHelper::OpenSharedStore()
{
    Ref<cf::ISettingsManager> store;
    RETURN_IF_FAILED(MapFrameworkResult(MapToFrameworkResult(CreateFrameworkObject(cf::OBJID_SettingsManager, store))));

    m_spKeySaver = store.As<cf::ISettingsKeySaver>();
    REPORT_AND_RETURN_IF_FAILED(m_spKeySaver ? S_OK : E_NOINTERFACE);
    m_spTransactions = store.As<cf::ISettingsTransactions>();
    m_spStore = store;
    return S_OK;
}

OBJRESULT CSettingsHelper::FindOrCreateKey(const wchar_t* path, Absent absent)
{
    if (const auto queued = m_queuedKeys.find(path); queued != m_queuedKeys.end())
    {
        m_spKey = queued->second;
        return OBJ_OK;
    }
    if (m_spTransaction && absent == Absent::Create)
        return m_spTransaction->CreateKey(path, &m_spKey);

    const OBJRESULT opened = m_spStore->OpenKey(path, &m_spKey);
    if (opened == CFERR_NOT_FOUND && absent == Absent::Create)
        return ReportIfFailed(m_spStore->CreateKey(path, &m_spKey));
    return opened;
}

void CSettingsHelper::ForgetKey() noexcept
{
    m_spKey.Reset();
    m_sKeyPath.Empty();
}

HRESULT CSettingsHelper::GetDword(const wchar_t* name, DWORD& out) const noexcept
{
    return AsResult(m_spKey ? m_spKey->GetDword(name, &out) : OBJERR_NOINTERFACE);
}

HRESULT CSettingsHelper::GetQword(const wchar_t* name, uint64_t& out) const noexcept
{
    return AsResult(m_spKey ? m_spKey->GetQword(name, &out) : OBJERR_NOINTERFACE);
}

HRESULT CSettingsHelper::GetString(const wchar_t* name, CStringW& out) const noexcept
{
    return Guarded([&] {
        RETURN_HR_IF(E_NOINTERFACE, !m_spKey);
        return AsResult(cf::ReadString(*m_spKey, name, out));
    });
}

HRESULT CSettingsHelper::EnumerateValues(std::vector<SettingsValueEntry>& out) const noexcept
{
    return Guarded([&] {
        out.clear();
        Ref<cf::ISettingsValueList> values;
        RETURN_HR_IF(E_NOINTERFACE, !m_spKey);
        RETURN_IF_FAILED_EXPECTED(AsResult(RequireObject(m_spKey->EnumerateValues(&values), values)));

        for (DWORD index = 0; index < values->GetCount(); ++index)
        {
            Ref<cf::IValueObject> name;
            cf::ValueType type{};
            RETURN_IF_FAILED_EXPECTED(AsResult(values->GetAt(index, &name, &type)));
            if (name)
                out.push_back({name->GetText(), type});
        }
        return S_OK;
    });
}

HRESULT CSettingsHelper::SetDword(const wchar_t* name, DWORD value) noexcept
{
    return SaveOrQueueKey(m_spKey ? m_spKey->SetDword(name, value) : OBJERR_NOINTERFACE);
}

HRESULT CSettingsHelper::SetQword(const wchar_t* name, uint64_t value) noexcept
{
    return SaveOrQueueKey(m_spKey ? m_spKey->SetQword(name, value) : OBJERR_NOINTERFACE);
}

HRESULT CSettingsHelper::SaveOrQueueKey(OBJRESULT written) noexcept
{
    return Guarded([&] {
        RETURN_IF_FAILED_EXPECTED(MapFrameworkResult(written));
        if (!m_spTransactions && !m_spTransaction)
            return SaveKey(*m_spKey);

        m_queuedKeys.try_emplace(m_sKeyPath, m_spKey);
        return S_OK;
    });
}

HRESULT CSettingsHelper::SaveKey(cf::ISettingsKey& key) const
{
    return MapFrameworkResult(
        ReportIfFailed(m_spKeySaver ? m_spKeySaver->SaveKey(&key, true) : m_spStore->SaveKey(&key)));
}

HRESULT CSettingsHelper::BeginTransaction(Ref<cf::ISettingsTransaction>& out) noexcept
{
    if (!m_spTransaction)
    {
        const OBJRESULT begun =
            m_spTransactions ? m_spTransactions->BeginTransaction(&m_spTransaction) : OBJERR_NOTIMPL;
        RETURN_IF_FAILED_EXPECTED(ReportTransactionStep(RequireObject(begun, m_spTransaction)));
    }
    out = m_spTransaction;
    return S_OK;
}

HRESULT CSettingsHelper::FlushQueuedKeys() noexcept
{
    return Guarded([&] {
        const QueuedKeys keys = std::exchange(m_queuedKeys, {});
        if (keys.empty())
            return S_OK;
        return keys.size() == 1 && !m_spTransaction ? SaveKey(*keys.begin()->second) : SaveTogether(keys);
    });
}

HRESULT CSettingsHelper::SaveTogether(const QueuedKeys& keys)
{
    Ref<cf::ISettingsTransaction> transaction;
    RETURN_IF_FAILED_EXPECTED(BeginTransaction(transaction));
    m_spTransaction.Reset();

    HRESULT result = S_OK;
    for (const auto& [path, key] : keys)
    {
        if (const HRESULT added = ReportTransactionStep(transaction->AddKey(key.Get(), true), path); FAILED(added))
            result = added;
    }
    RETURN_IF_FAILED_EXPECTED(ReportTransactionStep(transaction->Commit()));
    return result;
}
