/*
 * Checks the small texts and values that details are made of: ages, grouped numbers, paths with a
 * bold name, and the copies that section data keeps. The tests call the functions directly with
 * fixed input, and look at the card too where a function stores its text there.
 */
#include "ReputationFixture.h"
#include "SectionDetailsImpl.h"
#include "details/FileNames.h"
#include "details/NumberText.h"
#include "details/reputation/FileAge.h"

#include <ctime>

namespace
{
using DetailTexts = CReputationFixture;

// Leaves daylight saving to the library with -1. Noon keeps a shift of one hour from moving a time
// to another day.
int64_t Noon(int year, int month, int day)
{
    std::tm local{.tm_hour = 12, .tm_mday = day, .tm_mon = month - 1, .tm_year = year - 1900, .tm_isdst = -1};
    return _mktime64(&local);
}

TEST_F(DetailTexts, AnAgeIsDaysThenCalendarMonthsAndNeverInTheFuture)
{
    // Seen from 2025-02-05, 7 days still give no text, and 8 to 31 days are counted as days. After
    // that only the calendar months are subtracted: 2024-12-31 is 36 days back, but December to
    // February makes 2 months. November 2023 is 15 months back, so 1 year 3 months.
    const std::pair<int64_t, const wchar_t*> cases[] = {
        {Noon(2025, 1, 29), L"none"},
        {Noon(2025, 1, 28), L"8 days"},
        {Noon(2025, 1, 5), L"31 days"},
        {Noon(2025, 1, 4), L"1 month"},
        {Noon(2024, 12, 31), L"2 months"},
        {Noon(2024, 2, 28), L"1 year"},
        {Noon(2023, 11, 20), L"1 year 3 months"},
        {Noon(2020, 1, 1), L"5 years 1 month"},
        {Noon(2025, 2, 7), L"none"},
        {Noon(2025, 9, 1), L"none"},
    };
    for (const auto& [firstSeen, text] : cases)
        EXPECT_EQ(FileAgeText(firstSeen, Noon(2025, 2, 5)).value_or(L"none"), text) << firstSeen;

    card.Set(CARDPROP_AGETEXT, L"stale");
    // A time that cannot be used is no error, but the old text must go.
    EXPECT_OK(FormatFileAge(card, UINT64_MAX));
    EXPECT_FALSE(card.Has(CARDPROP_AGETEXT));
}

TEST_F(DetailTexts, NumbersFollowTheUsersGrouping)
{
    EXPECT_EQ(FormatInt64Grouped(1234567), L"1,234,567");
    EXPECT_EQ(FormatInt64Grouped(0), L"0");
    // This value has no positive counterpart in 64 bits, so simply negating it would overflow.
    EXPECT_EQ(FormatInt64Grouped(INT64_MIN), L"-9,223,372,036,854,775,808");

    const auto setLocale = [](const wchar_t* mark, const wchar_t* grouping) {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, mark);
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, grouping);
    };
    // One group of three, then groups of two that repeat because of the final 0.
    setLocale(L".", L"3;2;0");
    const CStringW grouped = FormatInt64Grouped(12345678);
    // The setting belongs to the user and outlasts the test, so commas and threes are set again
    // before the comparison.
    setLocale(L",", L"3;0");
    EXPECT_EQ(grouped, L"1.23.45.678");
}

TEST_F(DetailTexts, APathIsEscapedOnceAndItsNameIsStoredPlainly)
{
    EXPECT_EQ(FormatPathWithBoldName(L"C:\\<a>\\a&b.exe").Html(), L"C:\\&lt;a&gt;\\<B>a&amp;b.exe</B>");
    EXPECT_TRUE(FormatPathWithBoldName(L"").IsEmpty());

    EXPECT_EQ(GetFileDisplayName(card, L"C:\\dir\\a&b.exe", false), L"a&b.exe");
    // An empty name is not stored, even when storing is asked for.
    EXPECT_EQ(GetFileDisplayName(card, L"C:\\dir\\", true), L"");
    EXPECT_FALSE(card.Has(CARDPROP_DISPLAYNAME));
    GetFileDisplayName(card, L"C:\\dir\\a&b.exe", true);
    EXPECT_EQ(card.Get(CARDPROP_DISPLAYNAME), L"a&b.exe");
}

TEST(SectionDetails, HoldsItsOwnCopyAndReleasesWhatTheOutPointerHeld)
{
    const auto details = MakeObject<CSectionDetailsImpl>();
    // Counted while details exists but held does not, so the count matches only if GetData
    // releases the object that it finds in the out pointer, even though it fails.
    const uint32_t objects = g_liveObjectCount;
    CSectionListData* held = MakeObject<CSectionListData>().Detach();
    EXPECT_EQ(details->GetData(&held), E_POINTER);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(g_liveObjectCount, objects);

    const auto source = MakeObject<CSectionListData>();
    source->m_sections = {{.title = L"Files", .items = {L"a", L"b"}}};
    Ref<CSectionListData> first;
    ASSERT_OK(details->SetData(source.Get()));
    EXPECT_EQ(details->SetData(nullptr), E_INVALIDARG);
    // Neither emptying the source nor storing new data afterwards may change what was handed out.
    source->m_sections.clear();
    ASSERT_OK(details->GetData(&first));
    ASSERT_OK(details->SetData(source.Get()));
    EXPECT_THAT(first->m_sections.at(0).items, testing::ElementsAre(L"a", L"b"));
}
} // namespace
