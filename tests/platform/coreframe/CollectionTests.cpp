/*
 * Checks the key-value collection from three sides: conversion when a value is read as another
 * type, the position of its operations in the virtual table, and writes from several threads. Most
 * access goes through typed Property keys of CProperties, while the position test calls the bare
 * interface as a host would. Values are stored first and then read back through the same
 * collection.
 */
#include "tests/support/TestSupport.h"

#include <cf/Properties.h>
#include <cf/Thread.h>

namespace
{
TEST(Collection, ConvertsBetweenIntegerKindsButNotFromOtherKinds)
{
    const auto values = CProperties::Create();
    values.Set(Property<int16_t>{1}, -1);
    values.Set(Property<uint64_t>{2}, 0x1'0000'0000);
    values.Set(Property<double>{3}, 1.0);

    EXPECT_EQ(values->GetValueType(1), cf::ValueType::Int16);
    EXPECT_EQ(values.Get(Property<int64_t>{1}), -1);
    // Reading an integer as a narrower or unsigned kind keeps the low bits: -1 becomes 0xFFFF
    // here, and 0x1'0000'0000 as a DWORD becomes 0.
    EXPECT_EQ(values.Get(Property<uint16_t>{1}), 0xFFFF);
    EXPECT_EQ(values.Get(Property<DWORD>{2}), 0u);
    // The truth value comes from all 64 bits; after a cut to 32 bits it would be false.
    EXPECT_EQ(values.Get(Property<bool>{2}), true);
    EXPECT_EQ(values.Get(Property<int>{3}), std::nullopt);
    EXPECT_EQ(values.Get(Property<double>{1}), std::nullopt);
    EXPECT_EQ(values.Get(Property<CStringW>{1}), std::nullopt);
}

TEST(Collection, ReadsTextStoredPlainlyOrAsAValueObject)
{
    const auto values = CProperties::Create();
    values->SetStringW(1, L"plain");
    values->SetObject(2, cf::CreateStringValue(L"wrapped").Get());

    EXPECT_EQ(values.Get(Property<CStringW>{1}), L"plain");
    EXPECT_EQ(values.Get(Property<CStringW>{2}), L"wrapped");
    // The object under key 2 is a string value, so asking for a list gives nothing.
    EXPECT_FALSE(values.Get(ListProperty{2}));
}

// Calls a virtual method by its place, counted from 1, without using its declaration. The argument
// types are deduced and form the function pointer type, so callers must spell them exactly, as in
// DWORD{7} or size_t{3}.
template <class Result, class... Args>
Result CallAtPosition(cf::IKeyValueCollection* collection, size_t position, Args... args)
{
    using Operation = Result (*)(cf::IKeyValueCollection*, Args...);
    // The object begins with the pointer to its virtual table; position 34 is entry 33, and the
    // collection goes in as the hidden first argument.
    return (*reinterpret_cast<Operation**>(collection))[position - 1](collection, args...);
}

// Adding, removing or reordering virtual methods in the interface shifts these places and breaks
// callers that were built against them.
TEST(Collection, KeepsItsOperationsAtThePositionsThatHostsCall)
{
    const auto values = cf::CreateKeyValueCollection();
    const auto list = cf::CreateObjectList();
    const GUID guid = cf::NewGuid();
    EXPECT_TRUE(CallAtPosition<bool>(values.Get(), 34, DWORD{7}, list.Get()));
    EXPECT_TRUE(CallAtPosition<bool>(values.Get(), 36, DWORD{8}, "abc", size_t{3}));
    EXPECT_TRUE(CallAtPosition<bool>(values.Get(), 40, DWORD{9}, &guid));
    EXPECT_TRUE(CallAtPosition<bool>(values.Get(), 50, DWORD{3}, true));

    Ref<cf::IObject> object;
    char bytes[4] = {};
    GUID guidRead{};
    DWORD firstKey = 0;
    bool flag = false;
    EXPECT_EQ(CallAtPosition<DWORD>(values.Get(), 4), 4u);
    EXPECT_EQ(CallAtPosition<cf::ValueType>(values.Get(), 7, DWORD{9}), cf::ValueType::Guid);
    EXPECT_TRUE(CallAtPosition<bool>(values.Get(), 14, DWORD{7}, &object) && object.Get() == list.Get());
    EXPECT_TRUE(CallAtPosition<bool>(values.Get(), 17, DWORD{8}, +bytes, size_t{3}) && bytes == std::string("abc"));
    EXPECT_TRUE(CallAtPosition<bool>(values.Get(), 23, DWORD{9}, &guidRead) && guidRead == guid);
    EXPECT_TRUE(CallAtPosition<bool>(values.Get(), 33, DWORD{3}, &flag) && flag);
    // Index 0 yields key 3, the lowest, although it was stored last.
    EXPECT_TRUE(CallAtPosition<bool>(values.Get(), 51, DWORD{0}, &firstKey) && firstKey == 3);
}

TEST(Collection, LosesNothingWhenThreadsWriteAtOnce)
{
    constexpr DWORD THREADS = 4, KEYS_EACH = 500;
    // Key 2000 lies just above the number keys 0 to 1999, so the threads share this one key and no
    // other.
    constexpr Property<CStringW> CONTESTED{THREADS * KEYS_EACH};
    const auto values = CProperties::Create();
    {
        // The threads are destroyed at the end of this block, before the values are counted.
        cf::CThread threads[THREADS];
        for (DWORD first = 0; first < THREADS; ++first)
        {
            // The loop variable is captured by value, because it changes while the threads already
            // run.
            ASSERT_OK(threads[first].Start([&, first](const cf::CEvent&) {
                for (DWORD key = first; key < CONTESTED.id; key += THREADS)
                {
                    values.Set(Property<DWORD>{key}, key);
                    values.Set(CONTESTED, Formatted(L"written by %lu", first));
                    // Whichever thread wrote last, the text read must be a whole one.
                    EXPECT_EQ(values.GetOrDefault(CONTESTED).Left(7), L"written");
                }
            }));
        }
    }
    // 4 times 500 number keys and the contested one make 2001.
    EXPECT_EQ(values->GetCount(), THREADS * KEYS_EACH + 1);
}
} // namespace
