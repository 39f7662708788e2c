#include "ThreatFixture.h"
#include "details/threat/DetailSections.h"
#include "details/threat/NestedObjects.h"
#include "tests/support/FailingAllocations.h"

#include <cf/CountedObject.h>
#include <pxw/Reputation.h>

namespace
{
// A list of the engine's that cannot say how long it is.
class CUncountableList final : public CCountedObject<IThreatObjectList>
{
public:
    HRESULT GetCount(DWORD*) override { return E_UNEXPECTED; }
    HRESULT GetTextAt(DWORD, cf::IValueObject**) override { return E_UNEXPECTED; }
    HRESULT GetItem(DWORD, ThreatObjectType, cf::IObject**) override { return E_UNEXPECTED; }
    HRESULT EnableKind(DWORD) override { return E_UNEXPECTED; }
    HRESULT Add(cf::IObject*) override { return E_UNEXPECTED; }
};

// A record of the engine's whose texts are each read with success and handed out as nothing.
class CEmptyHandedTexts final : public CCountedObject<IThreatRecord>
{
public:
    // The wrapper keeps its own reference to the real record and forwards everything but
    // GetString. Objects nested in the real record are handed out unwrapped, so their texts can
    // still be read.
    explicit CEmptyHandedTexts(Ref<IThreatRecord> real) noexcept : m_spReal(std::move(real)) {}

    HRESULT GetString(DWORD, cf::IValueObject** out) override
    {
        *out = nullptr;
        return S_OK;
    }

    bool HasValue(DWORD key) override { return m_spReal->HasValue(key); }
    HRESULT GetBool(DWORD key, bool* out) override { return m_spReal->GetBool(key, out); }
    HRESULT GetGuid(DWORD key, GUID* out) override { return m_spReal->GetGuid(key, out); }
    HRESULT GetQword(DWORD key, uint64_t* out) override { return m_spReal->GetQword(key, out); }
    HRESULT GetDword(DWORD key, DWORD* out) override { return m_spReal->GetDword(key, out); }
    HRESULT GetObject(DWORD key, ThreatObjectType type, cf::IObject** out) override
    {
        return m_spReal->GetObject(key, type, out);
    }
    HRESULT GetEntryCount(DWORD* out) override { return m_spReal->GetEntryCount(out); }
    HRESULT GetEntryAt(DWORD index, ThreatObjectType type, cf::IObject** out) override
    {
        return m_spReal->GetEntryAt(index, type, out);
    }
    HRESULT SetString(DWORD key, const wchar_t* text) override { return m_spReal->SetString(key, text); }
    HRESULT SetDword(DWORD key, DWORD value) override { return m_spReal->SetDword(key, value); }
    HRESULT SetObject(DWORD key, cf::IObject* object) override { return m_spReal->SetObject(key, object); }

private:
    const Ref<IThreatRecord> m_spReal;
};

// A record of another engine's, which hands out a record under any key, whatever kind of object is asked for.
class CRecordOfRecords final : public CCountedObject<IThreatRecord>
{
public:
    HRESULT GetObject(DWORD, ThreatObjectType, cf::IObject** out) override
    {
        *out = MakeObject<CRecordOfRecords>().Detach();
        return S_OK;
    }

    HRESULT GetString(DWORD, cf::IValueObject**) override { return E_NOTIMPL; }
    bool HasValue(DWORD) override { return true; }
    HRESULT GetBool(DWORD, bool*) override { return E_NOTIMPL; }
    HRESULT GetGuid(DWORD, GUID*) override { return E_NOTIMPL; }
    HRESULT GetQword(DWORD, uint64_t*) override { return E_NOTIMPL; }
    HRESULT GetDword(DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT GetEntryCount(DWORD*) override { return E_NOTIMPL; }
    HRESULT GetEntryAt(DWORD, ThreatObjectType, cf::IObject**) override { return E_NOTIMPL; }
    HRESULT SetString(DWORD, const wchar_t*) override { return E_NOTIMPL; }
    HRESULT SetDword(DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT SetObject(DWORD, cf::IObject*) override { return E_NOTIMPL; }
};

using ThreatFaults = CThreatFixture;

TEST_F(ThreatFaults, AnEventListThatCannotBeCountedFailsTheCardOfRiskyBehaviour)
{
    UseThreat(R"({"name": "Risk", "items": [{}]})"_json, DetectionType::BehaviouralRisk);
    Ref<IThreatRecord> lists;
    ASSERT_OK(GetNestedRecord(card.Get(CARDPROP_THREATRECORD).Get(), THREATKEY_ITEMLISTS, lists));
    // The nested record is shared with the card's record, so a list replaced here is the one that
    // Build meets. It has to happen between UseThreat, which supplies the record, and Build, which
    // reads it.
    ASSERT_OK(lists->SetObject(ITEMLISTKEY_FIRST, MakeObject<CUncountableList>().Get()));

    EXPECT_FALSE(Build(CardKind::Behavioural));
    EXPECT_EQ(card.Get(CARDPROP_STATUSTEXT), Text(IDS_STATUS_RISKY_BEHAVIOUR)) << "what was read is still shown";
}

TEST_F(ThreatFaults, ATextThatIsHandedOutAsNothingIsAbsent)
{
    UseThreat(R"({"name": "Mole", "subject": "s", "sender": "f", "recipients": "r",
                  "file": {"path": "C:\\a.exe", "reputation": {"trust": 2}}})"_json);
    // The argument is evaluated before Set runs, so the wrapper takes hold of the original record
    // and then takes its place on the card.
    card.Set(CARDPROP_THREATRECORD, MakeObject<CEmptyHandedTexts>(card.Get(CARDPROP_THREATRECORD)));

    EXPECT_TRUE(Build(CardKind::Exploit));
    for (const TextProperty key :
         {CARDPROP_THREATNAME, CARDPROP_THREATDETAIL1, CARDPROP_THREATDETAIL2, CARDPROP_THREATDETAIL3})
        EXPECT_FALSE(card.Has(key)) << key.id;
    // The file name survives because the file is a nested object, reached through the forwarded
    // GetObject, and its path is not read through the wrapper's GetString.
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"a.exe");
}

// The huge path is copied whole, but any text built from it needs more memory than there is.
TEST_F(ThreatFaults, AnItemOrEventThatMemoryDoesNotSufficeForIsLeftOutAndTheRestIsShown)
{
    const std::string huge = R"(C:\)" + std::string(100'000, 'x');
    // The path has 100,003 characters, or 200,006 bytes with two-byte characters. One and a half
    // times that is 300,009 bytes, which lies above a plain copy of the path but below a text of
    // twice its length.
    const size_t failingSize = huge.size() * sizeof(wchar_t) * 3 / 2;

    UseThreat(Json{{"type", "standard"},
                   {"state", "removed"},
                   {"name", "Mole"},
                   {"level", "high"},
                   {"file", {{"path", R"(C:\a.exe)"}, {"reputation", {{"trust", 2}}}}},
                   {"items", Json::array({{{"category", "file"}, {"path", R"(C:\b.exe)"}},
                                          {{"category", "file"}, {"path", huge}},
                                          {{"category", "file"}, {"path", R"(C:\c.exe)"}}})}});
    {
        // The scope ends before the checks, which allocate memory themselves. The threat is also
        // imported before it begins, so that only Build runs short.
        const CFailingAllocations failing(failingSize);
        EXPECT_TRUE(Build());
    }
    const Rows files = RowsOf(IDS_SECTION_FILES);
    // The item that fails stands between two good ones, so the second row proves that the list is
    // continued after the failure and not just cut off there.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_THAT(ToUtf8(files[0]), testing::HasSubstr("<B>b.exe</B>"));
    EXPECT_THAT(ToUtf8(files[1]), testing::HasSubstr("<B>c.exe</B>"));
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"a.exe");
    EXPECT_EQ(card.Get(CARDPROP_THREATNAME), L"Mole");
    EXPECT_EQ(card.Get(CARDPROP_THREATLEVEL), RISK_HIGH);
    EXPECT_TRUE(card.Get(CARDPROP_PXWFILEOBJECT));

    UseThreat(Json{{"needsRestart", false},
                   {"program",
                    {{"path", R"(C:\p.exe)"},
                     {"events", Json::array({{{"type", 1}, {"category", 9}, {"detail", "path"}, {"path", huge}},
                                             {{"type", 1}, {"category", 5}, {"detail", 0}}})}}}},
              DetectionType::BehaviouralFile);
    {
        const CFailingAllocations failing(failingSize);
        EXPECT_TRUE(Build(CardKind::Behavioural));
    }
    // Only the second event is left. Its detail of 0 adds nothing to the name of type 1, so the
    // row is that name and the action text.
    EXPECT_EQ(RowsOf(IDS_SECTION_OTHER), Rows{L"Started a program" + Action(IDS_ACTION_NONE)});
    EXPECT_EQ(card.Get(CARDPROP_FILENAME), L"p.exe");
}

TEST_F(ThreatFaults, ARowThatMemoryDoesNotSufficeForLeavesItsSectionAsItWas)
{
    CDetailSections sections;
    const Markup huge = Markup::FromTrusted(CStringW(std::wstring(100'000, L'x')));
    {
        // The limit equals the size of the text itself, 200,000 bytes with two-byte characters, so
        // the section cannot make a markup row from it. The text was created before the limit took
        // effect.
        const CFailingAllocations failing(huge.Html().GetLength() * sizeof(wchar_t));
        EXPECT_THROW(sections.AddSectionItem(Section::Files, huge), std::bad_alloc);
    }

    // A full list of rows must grow for one more, and cannot while memory is short.
    constexpr size_t FULL_LIST = 1024;
    for (size_t row = 0; row < FULL_LIST; ++row)
        ASSERT_TRUE(sections.AddSectionItem(Section::Other, Markup::FromTrusted(Formatted(L"row %zu", row))));
    {
        // Room for more than 1024 strings goes over this limit, while the short text of the new
        // row stays far below it. The failure therefore hits the growth of the list and not the
        // row's own text.
        const CFailingAllocations failing(FULL_LIST * sizeof(CStringW));
        EXPECT_THROW(sections.AddSectionItem(Section::Other, Markup::FromTrusted(L"Last row")), std::bad_alloc);
    }
    // Rows that differ only in case count as duplicates. Had the failed attempt left its text
    // among the known rows, this one would be turned down as a repeat, so the different spelling
    // shows that nothing was left behind.
    EXPECT_TRUE(sections.AddSectionItem(Section::Other, Markup::FromTrusted(L"LAST ROW")));

    ASSERT_OK(sections.BuildSectionList(card));
    // Files must not appear at all: its only row failed, and an empty section with a title would
    // show that the failed call had left something.
    EXPECT_THAT(Sections(), testing::ElementsAre(testing::Field(&DetailSection::title, Text(IDS_SECTION_OTHER))));
    EXPECT_EQ(RowsOf(IDS_SECTION_OTHER).back(), L"LAST ROW");
    // The 1024 rows and the one that succeeded at the end make 1025. Neither failed attempt is
    // counted.
    EXPECT_EQ(sections.CountRows(), FULL_LIST + 1);
}

TEST_F(ThreatFaults, ANestedObjectOfAnotherKindIsRefused)
{
    const auto record = MakeObject<CRecordOfRecords>();
    Ref<IThreatRecord> nested;
    Ref<IThreatObjectList> list;
    Ref<IThreatPropertyObject> properties;
    // The record hands out another record under any key, so this first call succeeds and the two
    // below fail only because of the kind of object. The two getters report this with different
    // codes, and both must leave their out reference empty.
    EXPECT_OK(GetNestedRecord(record.Get(), THREATKEY_ITEMLISTS, nested));
    EXPECT_EQ(GetNestedThreatList(record.Get(), ITEMLISTKEY_FIRST, list), E_FAIL);
    EXPECT_EQ(GetNestedPropertyObject(record.Get(), ITEMKEY_EVENT, properties), E_NOINTERFACE);
    EXPECT_FALSE(list);
    EXPECT_FALSE(properties);
}
} // namespace
