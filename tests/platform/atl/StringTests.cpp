/*
 * Pins what CStringW does with format strings, message templates, tokens and positions. The
 * formatting cases go through Formatted and FormattedMessage: output is compared for arguments
 * that fit, and a misfit has to surface as CAtlException with E_INVALIDARG. The remaining cases
 * call the string's own members and look at their edge values.
 */
#include "tests/support/TestSupport.h"

#include <atlexcept.h>

namespace
{
TEST(String, FormatsWideAndNarrowTextOfAnyLength)
{
    // 5000 characters plus the two angle brackets give the 5002 expected below.
    const CStringW longText = std::wstring(5000, L'x');
    // -1 shifted left by 40 is -1099511627776, which would be cut short if %I64d read 32 bits.
    EXPECT_EQ(Formatted(L"%s|%hs|%I64d|%02x", CStringW(L"wide"), "narrow", int64_t{-1} << 40, 10),
              L"wide|narrow|-1099511627776|0a");
    EXPECT_EQ(Formatted(L"<%s>", longText).GetLength(), 5002);

    CStringW self = L"again";
    // The string is target and argument at once, so the result must be complete before the old
    // text is given up.
    self.Format(L"%s and %s", self, self);
    EXPECT_EQ(self, L"again and again");
}

TEST(String, FillsMessageTemplatesInTheirOwnOrderAndSurvivesOneInsertTooMany)
{
    // The inserted text holds "%1" itself and must come out verbatim, not be expanded a second
    // time.
    EXPECT_EQ(FormattedMessage(L"%2!d! by %1", CStringW(L"100%1"), -3), L"-3 by 100%1");
    EXPECT_EQ(FormattedMessage(L"[%1][%7]", L"one"), L"[one][]");
}

TEST(String, RefusesATemplateThatWouldReadAnArgumentAsWhatItIsNot)
{
    const CStringW text = L"text";
    // The stars take 6 and 2 from the arguments: two characters of the text, padded on the right
    // to six.
    EXPECT_EQ(Formatted(L"%-*.*s|%5.1f|%c|%p", 6, 2, text, 2.5, L'x', nullptr), L"te    |  2.5|x|0000000000000000");
    // A surplus argument does no harm, since no specifier reads it.
    EXPECT_EQ(Formatted(L"%d%%", 100, text), L"100%");
    // %0 ends the message, so the %3 behind it is not missed.
    EXPECT_EQ(FormattedMessage(L"%1!I64u! %2!hs! %1!x!%0 %3", 10, "b"), L"10 b a");

    const auto refuses = [](auto format) {
        try
        {
            format();
            return false;
        }
        catch (const CAtlException& failure)
        {
            return failure.m_hr == E_INVALIDARG;
        }
    };
    EXPECT_TRUE(refuses([&] { return Formatted(L"%s", 7); }));
    EXPECT_TRUE(refuses([&] { return Formatted(L"%d and %s", 7); }));
    EXPECT_TRUE(refuses([&] { return Formatted(L"%hs", text); }));
    EXPECT_TRUE(refuses([&] { return Formatted(L"%u", size_t{7}); }));
    EXPECT_TRUE(refuses([&] { return Formatted(L"%I64d", 7); }));
    EXPECT_TRUE(refuses([&] { return Formatted(L"%*d", text, 7); }));
    EXPECT_TRUE(refuses([&] { return Formatted(L"%n", 7); }));
    EXPECT_TRUE(refuses([&] { return FormattedMessage(L"%1 of %2", text, 7); }));
    EXPECT_TRUE(refuses([&] { return FormattedMessage(L"%1!hs!", text); }));
    EXPECT_TRUE(refuses([&] { return FormattedMessage(L"%1!n!", 7); }));
}

TEST(String, TokenizeSkipsRunsOfDelimitersAndEndsWithMinusOne)
{
    const CStringW text = L";;a,b;,c";
    std::vector<CStringW> tokens;
    int position = 0;
    // Tokenize moves position past the token and sets it to -1 when none is left, so the loop
    // tests position, not the token.
    for (CStringW token = text.Tokenize(L";,", position); position >= 0; token = text.Tokenize(L";,", position))
        tokens.push_back(token);
    EXPECT_THAT(tokens, testing::ElementsAre(L"a", L"b", L"c"));
}

TEST(String, ClampsPositionsAndDoesNotReplaceWithinAReplacement)
{
    CStringW text = L"a&b&";
    EXPECT_EQ(text.Left(-1) + text.Mid(9) + text.Right(99), L"a&b&");
    // The new text contains "&" as well, so the search has to go on behind it; two matches are
    // counted.
    EXPECT_EQ(text.Replace(L"&", L"&amp;"), 2);
    EXPECT_EQ(text, L"a&amp;b&amp;");
}
} // namespace
