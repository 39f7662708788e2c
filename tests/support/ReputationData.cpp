/*
 * Keeps a test's reputation data as one JSON object in its data folder. File records and the
 * samples of the whole computer are changed the same way: the object is read, altered in memory
 * and written back whole, so a call keeps what earlier ones stored elsewhere in it. A known file
 * is written first and hashed from disk, and only then is its record stored under that digest.
 */
#include "ReputationData.h"

#include <bcrypt.h>

namespace
{
void ChangeData(const std::function<void(nlohmann::json&)>& change)
{
    const CStringW path = DataPath(L"reputation.json");
    // Malformed or empty text does not throw here. It gives a discarded value, which is no object,
    // so the change starts from an empty one.
    auto data = nlohmann::json::parse(ReadTestFile(path), nullptr, false);
    if (!data.is_object())
        data = nlohmann::json::object();
    change(data);
    WriteTestFile(path, data.dump());
}
} // namespace

CStringW WriteKnownFile(const wchar_t* name, nlohmann::json record)
{
    const CStringW path = WriteTestFile(TempPath(name), "The content of " + ToUtf8(name));
    record["sha256"] = ToHex(Sha256Of(path));
    AddReputationRecord(record);
    return path;
}

void AddReputationRecord(const nlohmann::json& record)
{
    ChangeData([&](nlohmann::json& data) {
        // Does nothing when the list is already there, so earlier records stay.
        data.emplace("files", nlohmann::json::array());
        // The newest record goes first, ahead of an older one with the same digest.
        data["files"].insert(data["files"].begin(), record);
    });
}

void SetSystemSamples(const std::vector<int>& samples, int interval)
{
    ChangeData([&](nlohmann::json& data) { data["performance"] = {{"interval", interval}, {"samples", samples}}; });
}

nlohmann::json FullReputationRecord()
{
    return R"({
        "publisher": "Lantern Works", "version": "4.2.1", "signature": "Lantern Works Ltd",
        "location": "https://example.com/my%20tools/setup.exe", "startup": true,
        "trust": 5, "prevalence": 6, "age": 2, "firstSeen": "2021-03-01", "imageContext": 1,
        "cpuRating": 1, "memoryRating": 2, "performanceRating": 3,
        "lineage": [{"name": "viewer.exe"}, {"name": "unpack.tmp"},
                    {"name": "setup.exe", "location": "https://example.com/my%20tools/setup.exe"}],
        "actions": [{"kind": "Files created", "target": "C:\\Data\\one.db"},
                    {"kind": "Registry changes", "target": "HKCU\\Software\\Lantern"},
                    {"kind": "Files created", "target": "C:\\Data\\two.db"}],
        "connections": [{"protocol": "TCP", "address": "fe80::1", "port": 443}],
        "samples": [4, 9, 30, 12, 6]
    })"_json;
}

cf::Bytes Sha256Of(const CStringW& path)
{
    std::string content = ReadTestFile(path);
    // SHA-256 gives 32 bytes, and BCryptHash is told exactly this size.
    cf::Bytes digest(32);
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    EXPECT_EQ(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0), 0);
    EXPECT_EQ(BCryptHash(algorithm, nullptr, 0, reinterpret_cast<BYTE*>(content.data()),
                         static_cast<ULONG>(content.size()), digest.data(), static_cast<ULONG>(digest.size())),
              0);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return digest;
}
