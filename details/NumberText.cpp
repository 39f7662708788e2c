/*
 * Formats whole numbers with the separators, grouping and negative style of the user's locale.
 */
#include "details/NumberText.h"

#include <cf/Text.h>

namespace
{
constexpr int MAX_LOCALE_TEXT = 16;
constexpr int MAX_NUMBER_TEXT = 128;

CStringW LocaleText(LCTYPE type)
{
    // Zeroed, so a setting that cannot be read gives an empty text.
    wchar_t text[MAX_LOCALE_TEXT] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, MAX_LOCALE_TEXT);
    return text;
}

// The locale writes "3;2;0" where a number format wants 32, and "3" where it wants 30.
UINT Grouping()
{
    CStringW sizes = LocaleText(LOCALE_SGROUPING);
    sizes.Replace(L";", L"");
    // "3;2;0" becomes "320" and loses its last 0, giving 32; "3" gains one, giving 30; "3;0" gives
    // 3. A lone "0" ends up empty and gives 0, no grouping.
    return static_cast<UINT>(_wtoi(sizes.Right(1) == L"0" ? sizes.Left(sizes.GetLength() - 1) : sizes + L'0'));
}
} // namespace

CStringW FormatInt64Grouped(int64_t number)
{
    // The format keeps pointers into these two strings, so they must live until GetNumberFormatW
    // returns.
    CStringW decimal = LocaleText(LOCALE_SDECIMAL);
    CStringW thousand = LocaleText(LOCALE_STHOUSAND);
    const NUMBERFMTW format{
        .NumDigits = 0,
        .LeadingZero = TRUE,
        .Grouping = Grouping(),
        .lpDecimalSep = decimal.GetBuffer(MAX_LOCALE_TEXT),
        .lpThousandSep = thousand.GetBuffer(MAX_LOCALE_TEXT),
        .NegativeOrder = static_cast<UINT>(_wtoi(LocaleText(LOCALE_INEGNUMBER))),
    };

    wchar_t text[MAX_NUMBER_TEXT];
    return GetNumberFormatW(LOCALE_USER_DEFAULT, 0, Formatted(L"%I64d", number), &format, text, MAX_NUMBER_TEXT) ? text
                                                                                                                 : L"";
}
