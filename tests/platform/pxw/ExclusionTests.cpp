#include "tests/support/ReputationData.h"

#include <pxw/Exclusions.h>

namespace
{
TEST(ExclusionStore, SavesEntriesBesideWhatOthersHaveStored)
{
    const CStringW file = WriteTestFile(DataPath(L"exclusions.json"), R"({"1": [7], "1792": [{"rule": "*.tmp"}]})");
    const auto store = NewPxwObject<IExclusionStore>();
    const auto entry = NewPxwObject<IExclusionEntry>();
    entry->SetPath(L"C:\\caf\u00E9.exe");
    entry->SetName(L"Cafe");

    Ref<cf::IObjectList> list;
    ASSERT_OK(store->Open());
    EXPECT_EQ(store->GetList(2, &list), HR_NOT_FOUND);
    ASSERT_OK(store->GetList(EXCLUSIONS_PERFORMANCE, &list));
    list->Append(entry.Get());
    ASSERT_OK(store->SetList(EXCLUSIONS_PERFORMANCE, list.Get()));
    ASSERT_OK(store->Save());
    EXPECT_EQ(nlohmann::json::parse(ReadTestFile(file)),
              R"({"1": [7], "1792": [{"rule": "*.tmp"}, {"path": "C:\\caf\u00e9.exe", "name": "Cafe"}]})"_json);

    const auto later = NewPxwObject<IExclusionStore>();
    Ref<cf::IValueObject> path;
    ASSERT_OK(later->Open());
    ASSERT_OK(later->GetList(EXCLUSIONS_PERFORMANCE, &list));
    ASSERT_OK(cf::ItemsOf<IExclusionEntry>(list.Get()).at(0)->GetPath(&path));
    EXPECT_STREQ(path->GetText(), L"C:\\caf\u00E9.exe");
}

TEST(ExclusionStore, NeverOverwritesAFileThatItCannotRead)
{
    const CStringW file = WriteTestFile(DataPath(L"exclusions.json"), "{broken");
    const auto store = NewPxwObject<IExclusionStore>();
    EXPECT_HRESULT_FAILED(store->Open());
    EXPECT_HRESULT_FAILED(store->SetList(EXCLUSIONS_PERFORMANCE, cf::CreateObjectList().Get()));
    EXPECT_HRESULT_FAILED(store->Save());
    EXPECT_EQ(ReadTestFile(file), "{broken");

    constexpr size_t DEPTH = 100'000;
    const std::string deep = R"({"1792": [)" + std::string(DEPTH, '[') + std::string(DEPTH, ']') + "]}";
    WriteTestFile(file, deep);
    Ref<cf::IObjectList> list;
    ASSERT_HRESULT_FAILED(store->Open());
    EXPECT_HRESULT_FAILED(store->GetList(EXCLUSIONS_PERFORMANCE, &list));
    EXPECT_EQ(ReadTestFile(file), deep);
}
} // namespace
