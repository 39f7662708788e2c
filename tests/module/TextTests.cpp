#include "tests/support/TestSupport.h"
#include "module/Markup.h"
#include "module/TextUtilities.h"
#include "uiLocaleConverter.h"

TEST(Markup, TextIsEscapedExactlyOnce)
{
    const CStringW name = LR"(a&b <i x="1" y='%s'>)";
    const CStringW escaped = L"a&amp;b &lt;i x=&quot;1&quot; y=&apos;%s&apos;&gt;";

    const Markup inner = Markup::Load(65001).Format(name, 3);
    EXPECT_EQ(inner.Html(), L"<b>" + escaped + L"</b> of 3");
    EXPECT_EQ(L"<p>%s|%s</p>"_html.Format(inner, L"<").Html(), L"<p>" + inner.Html() + L"|&lt;</p>");
    EXPECT_EQ(L"%2 %1!d!"_html.FormatMessage(7, name).Html(), escaped + L" 7");

    const Markup parts[] = {Markup::FromText(L"<"), Markup::FromText(nullptr), L"<hr>"_html};
    EXPECT_EQ(Markup::Join(parts, L"<br>"_html).Html(), L"&lt;<br><br><hr>");
}

TEST(Markup, AnUnpairedSurrogateIsReplacedAndKeepsItsNeighbour)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"\xD83D\xDE00", "\xF0\x9F\x98\x80"}, {L"\xD800<", "\xEF\xBF\xBD&lt;"}, {L"\xD800z", "\xEF\xBF\xBDz"},
        {L"z\xD800", "z\xEF\xBF\xBD"},         {L"\xDC00z", "\xEF\xBF\xBDz"},    {nullptr, ""},
    };
    for (const auto& [text, utf8] : cases)
        EXPECT_STREQ(HtmlTextBuffer(text).CStr(), utf8);
}

TEST(TextUtilities, DecodesAddressesOrLeavesThemAlone)
{
    CStringW text = L"a%41b+%c3%A9\u00FC";
    EXPECT_TRUE(DecodeUrlText(text, text));
    EXPECT_EQ(text, L"aAb+\u00E9\u00FC");

    for (const wchar_t* broken : {L"100%", L"%4", L"%4z", L"%zz", L"%00", L"%-1"})
    {
        CStringW out = L"kept";
        EXPECT_FALSE(DecodeUrlText(broken, out)) << broken;
        EXPECT_EQ(out, L"kept");
    }
    EXPECT_TRUE(UrlDecode(std::string(2082, 'a') + "%41"));
    EXPECT_FALSE(UrlDecode(std::string(2084, 'a')));
    EXPECT_EQ(ToHexString(cf::Bytes{0x0A, 0xFF}), L"0aff");
}

TEST(TextUtilities, ARegistryTextEndsWithItsDataOrAtItsFirstZero)
{
    using namespace std::string_view_literals;
    // The buffer goes on past the data with what it held before.
    const struct
    {
        std::wstring_view buffer;
        size_t dataSize;
        const wchar_t* text;
    } cases[] = {
        {L"C:\\a.exe /quiet"sv, 8 * sizeof(wchar_t), L"C:\\a.exe"},
        {L"C:\\a.exe\0 /quiet"sv, 16 * sizeof(wchar_t), L"C:\\a.exe"},
        {L"C:\\a.exe /quiet"sv, 8 * sizeof(wchar_t) + 1, L"C:\\a.exe"},
        {L"/quiet"sv, 0, L""},
    };
    for (const auto& [buffer, dataSize, text] : cases)
    {
        const auto data = std::span(reinterpret_cast<const BYTE*>(buffer.data()), dataSize);
        EXPECT_STREQ(TextOfRegistryValue(data), text) << dataSize;
    }
}

TEST(TextUtilities, OnlyALongPathPrefixIsStripped)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {LR"(\\?\C:\a)", LR"(C:\a)"},
        {LR"(\??\C:\a)", LR"(C:\a)"},
        {LR"(\\?\UNC\server\share)", LR"(\\server\share)"},
        {LR"(\??\unc\server\share)", LR"(\\server\share)"},
        {LR"(\\server\share)", LR"(\\server\share)"},
        {LR"(C:\a)", LR"(C:\a)"},
    };
    for (const auto& [path, plain] : cases)
        EXPECT_EQ(StripLongPathPrefix(path), plain);
}

TEST(TextUtilities, BothKindsOfTimeGiveTheSameLocalTexts)
{
    constexpr SYSTEMTIME UTC{.wYear = 2021, .wMonth = 1, .wDay = 15, .wHour = 12, .wMinute = 34, .wSecond = 56};
    const SYSTEMTIME local = Time64ToSystemTime(1610714096).value();
    EXPECT_EQ(FormatDateUserLocale(local).value(), FormatLocalDate(UTC).value());
    EXPECT_THAT(ToUtf8(FormatDateUserLocale(local).value()), testing::HasSubstr("21"));
    EXPECT_THAT(ToUtf8(FormatTimeUserLocale(local).value()), testing::HasSubstr("56"));
    EXPECT_THAT(ToUtf8(FormatLocalTime(UTC).value()), testing::HasSubstr("56"));

    EXPECT_FALSE(Time64ToSystemTime(INT64_MAX));
    EXPECT_FALSE(FormatLocalDate({.wYear = 2021, .wMonth = 13}));
}
