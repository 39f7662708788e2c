#include "TelemetrySupport.h"

#include <sstream>

namespace
{
// A transaction of the shared store that cannot make one key.
struct CTransactionWithFault final : CCountedObject<cf::ISettingsTransaction>
{
    CTransactionWithFault(::Ref<cf::ISettingsTransaction> real, LostKey lostKey)
        : spReal(std::move(real)), lost(std::move(lostKey))
    {
    }

    OBJRESULT CreateKey(const wchar_t* path, cf::ISettingsKey** out) override
    {
        OBJRESULT result = OBJ_OK;
        return lost.Answers(path, out, result) ? result : spReal->CreateKey(path, out);
    }
    OBJRESULT AddKey(cf::ISettingsKey* key, bool flush) override { return spReal->AddKey(key, flush); }
    OBJRESULT Commit() override { return spReal->Commit(); }

    const ::Ref<cf::ISettingsTransaction> spReal;
    const LostKey lost;
};

std::vector<nlohmann::ordered_json> TakeLines(const wchar_t* fileName)
{
    std::istringstream file(ReadTestFile(DataPath(fileName)));
    DeleteFileW(DataPath(fileName));

    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}
} // namespace

Ref<cf::ISettingsManager> SharedStore()
{
    Ref<cf::ISettingsManager> store;
    EXPECT_OK(cf::CreateObject(cf::OBJID_SettingsManager, store));
    return store;
}

Ref<cf::ISettingsKey> FindKey(const CStringW& path)
{
    Ref<cf::ISettingsKey> key;
    SharedStore()->OpenKey(path, &key);
    return key;
}

void StoreValues(const CStringW& path, const SettingValues& values)
{
    const auto store = SharedStore();
    Ref<cf::ISettingsKey> key;
    ASSERT_OK(store->CreateKey(path, &key));
    for (const auto& [name, value] : values)
    {
        if (const auto* dword = std::get_if<DWORD>(&value))
            key->SetDword(name, *dword);
        else if (const auto* qword = std::get_if<uint64_t>(&value))
            key->SetQword(name, *qword);
        else
            key->SetString(name, std::get<CStringW>(value));
    }
    ASSERT_OK(store->SaveKey(key.Get()));
}

void WriteClientSettings(const std::string& text)
{
    WriteTestFile(DataPath(L"http\\client.dat"), text);
}

Texts TakeEvents()
{
    Texts events;
    for (const auto& line : TakeLines(L"telemetry.jsonl"))
    {
        std::string event = line["event"].dump() + ' ' + line["number"].dump();
        for (const auto& field : line["fields"].items())
        {
            if (const auto value = field.value().get<std::string>(); !value.empty())
                event += ' ' + field.key() + '=' + value;
        }
        events.push_back(event);
    }
    return events;
}

std::vector<Json> TakeErrorReports()
{
    const auto lines = TakeLines(L"error-reports.jsonl");
    return {lines.begin(), lines.end()};
}

bool LostKey::Answers(const wchar_t* asked, cf::ISettingsKey** out, OBJRESULT& result) const
{
    if (path.CompareNoCase(asked) != 0)
        return false;
    *out = nullptr;
    result = answer;
    return true;
}

OBJRESULT CStoreWithFault::CreateKey(const wchar_t* path, cf::ISettingsKey** out)
{
    OBJRESULT result = OBJ_OK;
    return m_uncreated.Answers(path, out, result) ? result : m_spReal->CreateKey(path, out);
}

OBJRESULT CStoreWithFault::OpenKey(const wchar_t* path, cf::ISettingsKey** out)
{
    OBJRESULT result = OBJ_OK;
    return m_unopened.Answers(path, out, result) ? result : m_spReal->OpenKey(path, out);
}

OBJRESULT CStoreWithFault::BeginTransaction(cf::ISettingsTransaction** out)
{
    ::Ref<cf::ISettingsTransaction> real;
    if (const OBJRESULT begun = m_spReal.As<cf::ISettingsTransactions>()->BeginTransaction(&real); FAILED(begun))
        return begun;
    MakeObject<CTransactionWithFault>(real, m_uncreated).CopyTo(out);
    return OBJ_OK;
}

void* CStoreWithFault::FindInterface(const GUID& iid)
{
    return iid == cf::ISettingsTransactions::ID && !m_bHasTransactions ? nullptr : CImplements::FindInterface(iid);
}
