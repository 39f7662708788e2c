#include "TelemetrySupport.h"

#include <sstream>

namespace
{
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
