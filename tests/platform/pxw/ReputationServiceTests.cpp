#include "tests/support/ReputationData.h"

#include <cf/CountedObject.h>
#include <cf/Thread.h>
#include <pxw/Reputation.h>

#include <ctime>

namespace
{
struct Answer
{
    HRESULT code;
    Ref<IReputationResult> result;

    std::optional<DWORD> Number(Fact fact) const { return result ? ReadDword(*result, fact) : std::nullopt; }
};

Answer Ask(const CStringW& path, const cf::Bytes& sha256 = {})
{
    const auto service = NewPxwObject<IReputation>();
    if (Digest32 digest; !sha256.empty())
    {
        std::ranges::copy(sha256, digest.begin());
        EXPECT_OK(service->SetFileDigest32(digest));
    }
    EXPECT_OK(service->SetFilePath(PathKind::File, path));

    Answer answer;
    answer.code = service->Query(&answer.result, QueryKind::Reputation);
    return answer;
}

class CDetailsSink final : public CCountedObject<IAsyncResultSink>
{
public:
    HRESULT OnResult(IReputationResultList* answer, HRESULT result) override
    {
        details = answer;
        code = result;
        thread = GetCurrentThreadId();
        ++calls;
        proceed.Wait(PATIENCE_MS);
        return S_OK;
    }

    Ref<IReputationResultList> details;
    HRESULT code = E_PENDING;
    DWORD thread = 0;
    std::atomic<int> calls = 0;
    cf::CEvent proceed;
};

TEST(ReputationService, AnUnknownFileHasItsOwnFactsAndNoVerdict)
{
    const Answer answer = Ask(WriteTestFile(TempPath(L"plain.exe"), "abc"));
    ASSERT_OK(answer.code);
    IReputationResult& result = *answer.result;

    EXPECT_EQ(ToHex(ReadBuffer(result, Fact::Sha256)->View()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(ReadBuffer(result, Fact::Md5)->View()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ReadText(result, Fact::Name), L"plain.exe");
    EXPECT_NEAR(ReadQword(result, Fact::InstalledTime).value_or(0), _time64(nullptr), 3600);

    DWORD value;
    for (const Fact fact : {Fact::TrustRating, Fact::PrevalenceRating, Fact::AgeRating, Fact::ProcessId})
        EXPECT_EQ(result.GetDword(fact, &value), HR_NOT_FOUND);
}

TEST(ReputationService, FindsARecordByPathAndPrefersTheFilesOwnVersionTexts)
{
    AddReputationRecord({{"path", R"(%SystemRoot%\system32\KERNEL32.dll)"}, {"trust", 6}, {"version", "stale"}});
    const CStringW path = CStringW(L"\\\\?\\") + _wgetenv(L"SystemRoot") + L"\\system32\\kernel32.dll";
    cf::CFileVersionInfo version;
    ASSERT_TRUE(version.Load(path));

    const Answer answer = Ask(path);
    ASSERT_EQ(answer.Number(Fact::TrustRating), 6u);
    EXPECT_EQ(ReadText(*answer.result, Fact::Version), version.GetText(L"FileVersion"));
    EXPECT_EQ(ReadText(*answer.result, Fact::Publisher), version.GetText(L"CompanyName"));
}

TEST(ReputationService, ARecordWithADigestFollowsTheBytesAndNotThePath)
{
    const CStringW path = TempPath(L"good.exe");
    WriteKnownFile(L"good.exe", {{"trust", 6}, {"path", ToUtf8(path)}});
    const cf::Bytes digest = Sha256Of(path);
    EXPECT_EQ(Ask(WriteTestFile(TempPath(L"copy.exe"), ReadTestFile(path))).Number(Fact::TrustRating), 6u);

    WriteTestFile(path, "an impostor");
    EXPECT_EQ(Ask(path).Number(Fact::TrustRating), std::nullopt);
    const Answer original = Ask(path, digest);
    ASSERT_EQ(original.Number(Fact::TrustRating), 6u);
    EXPECT_FALSE(ReadQword(*original.result, Fact::InstalledTime)) << "the impostor's facts";

    DeleteFileW(path);
    EXPECT_EQ(Ask(path, digest).Number(Fact::TrustRating), 6u);
    EXPECT_EQ(Ask(path).code, HR_FILE_NOT_FOUND);
    EXPECT_EQ(Ask(TempPath(L"no\\folder.exe")).code, HR_FILE_NOT_FOUND);
}

TEST(ReputationService, MalformedDataIsAFailureAndMissingDataKnowsNothing)
{
    const CStringW path = WriteTestFile(TempPath(L"a.exe"), "a");
    const auto withRecord = [&](nlohmann::json record) {
        record["path"] = ToUtf8(path);
        return nlohmann::json{{"files", {record}}}.dump();
    };

    // Too deep for any code that walks a value by recursion.
    constexpr size_t DEPTH = 100'000;
    const std::string nested = std::string(DEPTH, '[') + std::string(DEPTH, ']');
    const std::string deep =
        R"({"files": [{"trust": )" + nested + R"(, "path": )" + nlohmann::json(ToUtf8(path)).dump() + "}]}";

    for (const std::string& data :
         {std::string("{"), std::string("[]"), std::string(R"({"files": 1})"), withRecord({{"trust", -1}}),
          withRecord({{"trust", "good"}}), withRecord({{"firstSeen", "2024-13-01"}}),
          withRecord({{"actions", {{{"a", 1}}}}}), deep})
    {
        WriteTestFile(DataPath(L"reputation.json"), data);
        EXPECT_EQ(Ask(path).code, Win32Result(ERROR_INVALID_DATA)) << data.substr(0, 80);
    }

    DeleteFileW(DataPath(L"reputation.json"));
    EXPECT_EQ(Ask(path).code, S_OK);
}

TEST(ReputationService, DetailsArriveOnAnotherThreadAndAFailureArrivesToo)
{
    const auto service = NewPxwObject<IReputation>();
    const auto found = MakeObject<CDetailsSink>(), missing = MakeObject<CDetailsSink>();
    found->proceed.Set();
    missing->proceed.Set();

    service->SetFilePath(PathKind::File, WriteKnownFile(L"a.exe", FullReputationRecord()));
    ASSERT_OK(service->RequestDetails(found.Get()));
    service->SetFilePath(PathKind::File, TempPath(L"gone.exe"));
    ASSERT_OK(service->RequestDetails(missing.Get()));
    ASSERT_TRUE(WaitUntil([&] { return missing->calls == 1; }));

    Ref<IReputationResult> entry;
    ASSERT_OK(found->code);
    ASSERT_OK(found->details->GetEntry(0, &entry));
    EXPECT_EQ(ReadList(*entry, Fact::Actions)->GetCount(), 3u);
    EXPECT_NE(found->thread, GetCurrentThreadId());
    EXPECT_EQ(missing->code, HR_FILE_NOT_FOUND);
    EXPECT_FALSE(missing->details);
}

TEST(ReputationService, CloseWaitsForADeliveryAndLetsGoOfEverySink)
{
    const auto service = NewPxwObject<IReputation>();
    const uint32_t objects = g_liveObjectCount;
    auto sink = MakeObject<CDetailsSink>();
    service->SetFilePath(PathKind::File, WriteKnownFile(L"a.exe", {}));
    ASSERT_OK(service->RequestDetails(sink.Get()));
    ASSERT_OK(service->RequestDetails(sink.Get()));
    ASSERT_TRUE(WaitUntil([&] { return sink->calls == 1; }));

    cf::CThread closer;
    ASSERT_OK(closer.Start([&](const cf::CEvent&) { service->Close(); }));
    EXPECT_FALSE(closer.Stop(50));
    sink->proceed.Set();
    ASSERT_TRUE(closer.Stop(PATIENCE_MS));

    sink.Reset();
    EXPECT_EQ(g_liveObjectCount, objects);
}
} // namespace
