#include "tests/support/TestSupport.h"

namespace
{
TEST(String, FormatsWideAndNarrowTextOfAnyLength)
{
    const CStringW longText = std::wstring(5000, L'x');
    EXPECT_EQ(Formatted(L"%s|%hs|%I64d|%02x", CStringW(L"wide"), "narrow", int64_t{-1} << 40, 10),
              L"wide|narrow|-1099511627776|0a");
    EXPECT_EQ(Formatted(L"<%s>", longText).GetLength(), 5002);

    CStringW self = L"again";
    self.Format(L"%s and %s", self, self);
    EXPECT_EQ(self, L"again and again");
}

TEST(String, FillsMessageTemplatesInTheirOwnOrderAndSurvivesOneInsertTooMany)
{
    EXPECT_EQ(FormattedMessage(L"%2!d! by %1", CStringW(L"100%1"), -3), L"-3 by 100%1");
    EXPECT_EQ(FormattedMessage(L"[%1][%7]", L"one"), L"[one][]");
}

TEST(String, TokenizeSkipsRunsOfDelimitersAndEndsWithMinusOne)
{
    const CStringW text = L";;a,b;,c";
    std::vector<CStringW> tokens;
    int position = 0;
    for (CStringW token = text.Tokenize(L";,", position); position >= 0; token = text.Tokenize(L";,", position))
        tokens.push_back(token);
    EXPECT_THAT(tokens, testing::ElementsAre(L"a", L"b", L"c"));
}

TEST(String, ClampsPositionsAndDoesNotReplaceWithinAReplacement)
{
    CStringW text = L"a&b&";
    EXPECT_EQ(text.Left(-1) + text.Mid(9) + text.Right(99), L"a&b&");
    EXPECT_EQ(text.Replace(L"&", L"&amp;"), 2);
    EXPECT_EQ(text, L"a&amp;b&amp;");
}
} // namespace
