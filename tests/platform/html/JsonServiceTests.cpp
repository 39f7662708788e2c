/*
 * Checks how the JSON service builds, copies and reads values held in records. One test nests
 * values and then changes or clears the sources, to show that what was stored stays as it was; the
 * other covers which values can be read as integers.
 */
#include "sample/SampleDocument.h"

TEST(HtmlJsonService, BuildsValuesWhoseCopiesStayApart)
{
    const auto service = MakeObject<CJsonService>();
    Record key, item, array, copy, object;
    // The length counts UTF-16 units: k is one and the emoji two, so 3 ends the name right behind
    // the emoji.
    service->SetString(&key, L"k😀 cut off", 3, JsonStringMode::Symbol);
    service->SetInt(&item, 5, JsonKind::Bool, 0);
    // Setting index 1 of an empty value makes an array and fills index 0 with null.
    service->SetItem(&array, 1, &item);
    service->Copy(&copy, &array);

    const BYTE bytes[] = {0, 255};
    service->SetBytes(&item, bytes, sizeof bytes, JsonKind::Bytes, 0);
    service->SetItem(&array, 2, &item);
    // The array goes into itself as it was before this call, [null,true,[0,255]], so no cycle
    // arises.
    service->SetItem(&array, 0, &array);
    service->SetMember(&object, &key, &array);
    service->Clear(&array);

    EXPECT_EQ(object.Text(), R"({"k😀":[[null,true,[0,255]],true,[0,255]]})");
    EXPECT_EQ(copy.Text(), "[null,true]");
    UINT count = 0;
    EXPECT_OK(service->GetCount(&copy, &count));
    EXPECT_EQ(count, 2u);
    EXPECT_HRESULT_FAILED(service->GetCount(&array, &count));
}

TEST(HtmlJsonService, ReadsOnlyNumbersAndBoolsAsIntegers)
{
    // Fractions are cut off, and 4294967295 keeps its 32 bits and becomes -1. 1e300 does not fit
    // and fails.
    const std::pair<const char*, std::optional<int>> CASES[] = {
        {"-7", -7},   {"2.9", 2},    {"4294967295", -1}, {"true", 1},   {"false", 0},
        {"null", {}}, {"\"1\"", {}}, {"[1]", {}},        {"1e300", {}},
    };
    for (const auto& [text, expected] : CASES)
    {
        const Record value(text);
        int number = 0;
        // Failure maps to nullopt, which keeps it apart from a false that is read as 0.
        const bool read = MakeObject<CJsonService>()->GetInt(&value, &number) == S_OK;
        EXPECT_EQ(read ? std::optional(number) : std::nullopt, expected) << text;
    }
}
