/*
 * Sends property collections through SaveObject and LoadObject and checks what arrives.
 * OneOfEachKind builds the sample, Saved turns it into bytes, and g_notes lets the loader make
 * CNote objects again from their class id. The other cases feed damaged, deeply nested or too
 * large data, where loading has to yield no object and saving no bytes.
 */
#include "tests/support/TestSupport.h"

#include <cf/CountedObject.h>
#include <cf/Persist.h>
#include <cf/Properties.h>

namespace
{
// Its state is one string, which Save and Load pass to the matching CPersist calls, so both sides
// agree on the form. The id from GetObjectId is what the factory below compares when the note is
// made anew.
struct CNote final : CCountedObject<cf::ISerializableObject>
{
    static constexpr GUID OBJECT_ID = "{11111111-2222-3333-4444-555555555555}"_guid;

    bool GetObjectId(GUID* out) override { return *out = OBJECT_ID, true; }
    bool Save(cf::IArchive& archive) override { return cf::CPersist::Write(archive, text); }
    bool Load(cf::IArchive& archive) override { return cf::CPersist::Read(archive, text); }

    CStringW text;
};

struct CNoteFactory final : cf::ISerializableFactory
{
    bool CreateSerializable(const GUID& objectId, cf::ISerializableObject** out) override
    {
        // For a foreign id nothing is created and the answer is false. Otherwise the comma
        // operator makes the answer true once the new note has been copied to out.
        return objectId == CNote::OBJECT_ID && (MakeObject<CNote>().CopyTo(out), true);
    }
} g_notes;

constexpr Property<int16_t> NUMBER{1};
constexpr Property<double> FRACTION{2};
constexpr Property<GUID> IDENTITY{3};
constexpr Property<SYSTEMTIME> MOMENT{4};
constexpr Property<std::string> NARROW{5};
constexpr Property<CStringW> WIDE{6};
constexpr Property<cf::Bytes> BLOCK{7};
constexpr ListProperty LIST{8};
constexpr Property<Ref<cf::ISerializableObject>> NOTE{9};
constexpr Property<Ref<cf::IObject>> STRANGER{10};

// Holds two things that cannot be archived: an object loader inside the list, between two values
// that can, and another under STRANGER. A test that loads the result sees both left out without
// the rest being lost.
CProperties OneOfEachKind()
{
    const auto list = cf::CreateObjectList();
    list->Append(cf::CreateStringValue(L"item").Get());
    list->Append(cf::CreateObjectLoader().Get());
    list->Append(cf::CreateNumberValue(4).Get());
    const auto note = MakeObject<CNote>();
    note->text = L"noted";

    const auto values = CProperties::Create();
    values.Set(NUMBER, -2);
    values.Set(FRACTION, 0.5);
    values.Set(IDENTITY, CNote::OBJECT_ID);
    // Month and day stay zero, so this is no real calendar date, yet the year has to come back.
    values.Set(MOMENT, {.wYear = 2026});
    values.Set(NARROW, "narrow");
    values.Set(WIDE, L"wide");
    values.Set(BLOCK, {0, 1, 2});
    values.Set(LIST, list);
    values.Set(NOTE, note);
    values.Set(STRANGER, cf::CreateObjectLoader());
    return values;
}

// Empty bytes stand for a refused save, which the limit tests below rely on.
cf::Bytes Saved(const CProperties& values)
{
    const auto buffer = cf::SaveObject(values.Collection());
    return buffer ? cf::Bytes(buffer->View().begin(), buffer->View().end()) : cf::Bytes();
}

TEST(Archive, CarriesEveryKindAndLeavesOutWhatCannotTravel)
{
    const CProperties loaded = cf::LoadObject(Saved(OneOfEachKind()), &g_notes).As<cf::IKeyValueCollection>();
    ASSERT_TRUE(loaded);

    // The stored width is kept: the number comes back as Int16, not widened.
    EXPECT_EQ(loaded->GetValueType(NUMBER.id), cf::ValueType::Int16);
    EXPECT_EQ(loaded.Get(NUMBER), -2);
    EXPECT_EQ(loaded.Get(FRACTION), 0.5);
    EXPECT_EQ(loaded.Get(IDENTITY), CNote::OBJECT_ID);
    EXPECT_EQ(loaded.GetOrDefault(MOMENT).wYear, 2026);
    EXPECT_EQ(loaded.Get(NARROW), "narrow");
    EXPECT_EQ(loaded.Get(WIDE), L"wide");
    EXPECT_EQ(loaded.Get(BLOCK), (cf::Bytes{0, 1, 2}));
    // Three items went in; the loader in the middle is dropped and the two values close up.
    EXPECT_EQ(loaded.Get(LIST)->GetCount(), 2u);
    // The cast holds because g_notes makes nothing but CNote objects.
    EXPECT_EQ(static_cast<CNote&>(*loaded.Get(NOTE)).text, L"noted");
    EXPECT_FALSE(loaded.Has(STRANGER));
}

TEST(Archive, RejectsTruncatedPaddedAndOversizedInputAndUnknownClasses)
{
    cf::Bytes bytes = Saved(OneOfEachKind());
    // Tries each proper prefix, from no bytes to one byte short, so a cut at any point must be
    // noticed.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(cf::LoadObject(std::span(bytes).first(size), &g_notes)) << size;
    // Without a factory the note cannot be made, and that fails the whole load instead of dropping
    // one value.
    EXPECT_FALSE(cf::LoadObject(bytes, nullptr));

    bytes.push_back(0);
    EXPECT_FALSE(cf::LoadObject(bytes, &g_notes));

    constexpr BYTE TEXT_OF_FOUR_BILLION[] = {3, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0};
    EXPECT_FALSE(cf::LoadObject(TEXT_OF_FOUR_BILLION, nullptr));
}

TEST(Archive, RefusesEndlessNestingAndMoreThanItsLimit)
{
    constexpr BYTE LIST_OF_ONE[] = {2, 1, 0, 0, 0};
    cf::Bytes nested;
    // A loader that called itself for each level without a bound would run out of stack on 100,000
    // levels.
    for (int depth = 0; depth < 100'000; ++depth)
        nested.insert(nested.end(), std::begin(LIST_OF_ONE), std::end(LIST_OF_ONE));
    EXPECT_FALSE(cf::LoadObject(nested, nullptr));

    const auto values = CProperties::Create();
    // The collection contains itself, so a save that followed its values without a bound would not
    // end.
    values.Set(STRANGER, values.Collection());
    EXPECT_TRUE(Saved(values).empty());

    // Takes the self-reference out, so that the next refusal can come from the size alone.
    values->RemoveAll();
    // The block's content fills the limit by itself; whatever is written around it goes over.
    values.Set(BLOCK, cf::Bytes(cf::MAX_ARCHIVE_SIZE));
    EXPECT_TRUE(Saved(values).empty());
}
} // namespace
