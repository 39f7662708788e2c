/*
 * Checks text conversions against a second, simpler way to the same result, or by undoing them.
 * Decoded addresses are compared with a plain decoder, escaped text is unescaped again, and split
 * connections are joined back together. Rule texts have no inverse, so their markup is compared
 * with that of a harmless endpoint.
 */
#include "Fuzzer.h"
#include "appcard/cards/FirewallRuleTexts.h"
#include "details/reputation/ConnectionText.h"
#include "module/HtmlTextBuffer.h"
#include "module/ResourceModules.h"
#include "module/TextUtilities.h"
#include "tocsin/CardProperties.h"

namespace
{
// Decodes in a single pass: "%25%32%35" becomes "%25" and stays so. A percent sign without two hex
// digits, a null byte or a result above 2083 bytes refuses the whole text.
std::optional<std::string> DecodedByHand(std::string_view text)
{
    constexpr size_t MAX_URL_BYTES = 2083;
    const auto isHexAt = [&](size_t at) { return at < text.size() && isxdigit(static_cast<BYTE>(text[at])); };
    std::string bytes;
    for (size_t at = 0; at < text.size(); at += text[at] == '%' ? 3 : 1)
    {
        if (text[at] == '%' && !(isHexAt(at + 1) && isHexAt(at + 2)))
            return std::nullopt;
        bytes += text[at] == '%' ? static_cast<char>(std::stoi(std::string(text.substr(at + 1, 2)), {}, 16)) : text[at];
    }
    return bytes.size() <= MAX_URL_BYTES && bytes.find('\0') == bytes.npos ? std::optional(bytes) : std::nullopt;
}

CStringW Unescaped(CStringW html)
{
    // The ampersand must come last. From "&amp;lt;" this order gives "&lt;", as it should; with
    // the ampersand first, the result would be "<".
    constexpr std::pair<const wchar_t*, const wchar_t*> ENTITIES[] = {
        {L"&lt;", L"<"}, {L"&gt;", L">"}, {L"&quot;", L"\""}, {L"&apos;", L"'"}, {L"&amp;", L"&"}};
    for (const auto& [entity, character] : ENTITIES)
        html.Replace(entity, character);
    return html;
}

bool IsValidUtf8(const char* text)
{
    // A length of -1 counts the terminator too, so even an empty text gives 1, and 0 can only mean
    // failure.
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0) > 0;
}

CStringW ConnectionRuleFor(const CStringW& endpoint)
{
    const CProperties card = CProperties::Create();
    card.Set(CARDPROP_FWRULEKIND, FirewallRule::Connection);
    card.Set(CARDPROP_FWENDPOINT1, endpoint);
    card.Set(CARDPROP_FWENDPOINT2, endpoint);
    return BuildFirewallRuleText(card).Html();
}

// The characters that give markup its structure.
std::wstring Skeleton(const CStringW& html)
{
    // "<b>x</b>" becomes "<><>", so a bracket or quote that slips through from an endpoint changes
    // the result.
    std::wstring skeleton(html.View());
    std::erase_if(skeleton, [](wchar_t unit) { return !wcschr(L"<>\"'", unit); });
    return skeleton;
}
} // namespace

TEST(Fuzz, Addresses)
{
    Fuzz({"https://example.com/caf%C3%a9%20menu.pdf?a=%25%32%35+b-c", "%f0%9F%98%80%01%ff%0A"},
         [](std::string_view address) {
             const auto bytes = UrlDecode(address);
             EXPECT_EQ(bytes, DecodedByHand(address));

             const CStringW source = FromUtf8(address);
             CStringW text = source;
             // Input and output are the same string here. On failure it must still hold what it
             // held before.
             EXPECT_TRUE(DecodeUrlText(text, text) || text == source);
             return bytes.has_value();
         });
}

TEST(Fuzz, TextBuffers)
{
    FuzzText({L"<img src='x' onerror=\"a&&b\">&amp;&lt;&#60;", L"caf\xE9 \xD83D\xDE00 \xD83D<\xDE00> %s"},
             [](const CStringW& text) {
                 const CStringW html = HtmlTextBufferW(text).CStr();
                 EXPECT_EQ(html.View().find_first_of(L"<>\"'"), std::wstring_view::npos);
                 EXPECT_EQ(Unescaped(html), text);

                 const HtmlTextBuffer utf8(text);
                 EXPECT_TRUE(IsValidUtf8(utf8.CStr()));
                 EXPECT_EQ(utf8.Length(), strlen(utf8.CStr()));
                 // The expected side goes through UTF-8 as well, because an unpaired surrogate
                 // does not survive that conversion.
                 EXPECT_EQ(Unescaped(FromUtf8(utf8.CStr())), FromUtf8(ToUtf8(text)));
                 return true;
             });
}

TEST(Fuzz, ConnectionTexts)
{
    FuzzText({L"[TCP:192.0.2.7:443]", L"[UDP:fe80::1:53]"}, [](const CStringW& text) {
        const auto [protocol, address, port] = SplitConnection(text);
        // An address may contain colons, protocol and port may not: "[UDP:fe80::1:53]" splits into
        // "UDP", "fe80::1" and "53".
        EXPECT_EQ((protocol + port).Find(L':'), -1);
        EXPECT_LE((protocol + address + port).GetLength(), text.GetLength());

        const std::wstring_view view = text.View();
        const bool isWellFormed = view.starts_with(L'[') && view.ends_with(L']') && std::ranges::count(view, L':') >= 2;
        EXPECT_TRUE(!isWellFormed || text == L"[" + protocol + L":" + address + L":" + port + L"]");
        return isWellFormed;
    });
}

TEST(Fuzz, EndpointTexts)
{
    LoadResourceModules();
    const std::wstring skeleton = Skeleton(ConnectionRuleFor(L"name (address)"));
    // Without a text, both skeletons would be empty and the comparison below would prove nothing.
    ASSERT_FALSE(skeleton.empty());

    FuzzText({L"host.example.com (192.0.2.7)", L"<b a='%s'>\"%n (fe80::1%4&)"}, [&](const CStringW& endpoint) {
        const CStringW html = ConnectionRuleFor(endpoint);
        EXPECT_EQ(Skeleton(html), skeleton);

        const int open = endpoint.Find(L'(');
        const int close = endpoint.Find(L')', std::max(open, 0));
        // Needs at least one character before the bracket and one inside. For "host (1)", open is
        // 5 and close is 7, which gives "host " and "1".
        if (open <= 0 || close <= open + 1)
            return false;
        for (const CStringW& part : {endpoint.Left(open), endpoint.Mid(open + 1, close - open - 1)})
            EXPECT_NE(html.Find(HtmlTextBufferW(part).CStr()), -1);
        return true;
    });
}
