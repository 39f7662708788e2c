#pragma once

#include <cf/Settings.h>

#include <map>

struct SettingsValueEntry
{
    CStringW name;
    cf::ValueType type;
};

// Reads and writes one key at a time: of the client's settings file once that is loaded, else of the suite's
// shared store. For one thread. An absent key or value gives HR_NOT_FOUND, no current key E_NOINTERFACE.
class CSettingsHelper
{
public:
    enum class Absent
    {
        Fail,
        Create,
    };

    CSettingsHelper() = default;
    ~CSettingsHelper();

    CSettingsHelper(const CSettingsHelper&) = delete;
    CSettingsHelper& operator=(const CSettingsHelper&) = delete;

    // A file that is missing, locked or malformed gives HR_TIMEOUT.
    HRESULT LoadClientSettingsFile() noexcept;
    HRESULT Close() noexcept;

    HRESULT OpenKey(const wchar_t* path, Absent absent = Absent::Fail) noexcept;

    HRESULT GetDword(const wchar_t* name, DWORD& out) const noexcept;
    HRESULT GetQword(const wchar_t* name, uint64_t& out) const noexcept;
    HRESULT GetString(const wchar_t* name, CStringW& out) const noexcept;
    HRESULT EnumerateValues(std::vector<SettingsValueEntry>& out) const noexcept;

    // Where the store has transactions, what is written waits for FlushQueuedKeys or for the object's end.
    HRESULT SetDword(const wchar_t* name, DWORD value) noexcept;
    HRESULT SetQword(const wchar_t* name, uint64_t value) noexcept;
    HRESULT BeginTransaction(Ref<cf::ISettingsTransaction>& out) noexcept;
    HRESULT FlushQueuedKeys() noexcept;

private:
    using QueuedKeys = std::map<CStringW, Ref<cf::ISettingsKey>>;

    HRESULT OpenSharedStore();
    OBJRESULT FindOrCreateKey(const wchar_t* path, Absent absent);
    HRESULT SaveOrQueueKey(OBJRESULT written) noexcept;
    HRESULT SaveKey(cf::ISettingsKey& key) const;
    HRESULT SaveTogether(const QueuedKeys& keys);
    void ForgetKey() noexcept;

    Ref<cf::ISettingsManager> m_spStore;
    Ref<cf::ISettingsManager> m_spFileStore;
    Ref<cf::ISettingsKeySaver> m_spKeySaver;
    Ref<cf::ISettingsTransactions> m_spTransactions;
    Ref<cf::ISettingsTransaction> m_spTransaction;

    Ref<cf::ISettingsKey> m_spKey;
    CStringW m_sKeyPath;
    QueuedKeys m_queuedKeys;
};
