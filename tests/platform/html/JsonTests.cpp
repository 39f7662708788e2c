#include "platform/html/json/Json.h"

#include <gtest/gtest.h>

// The browser escapes each UTF-16 unit of a text that is not Unicode; only those units may change.
TEST(HtmlJson, ReplacesOnlySurrogatesThatDoNotPairAndLeavesEscapedBackslashesAlone)
{
    const std::pair<const char*, Json> CASES[] = {
        {R"({"path":"C:\\ud","next":"\udc00"})", {{"path", R"(C:\ud)"}, {"next", "\xEF\xBF\xBD"}}},
        {R"(["C:\\Users\\udo\\x","\ud800"])", {R"(C:\Users\udo\x)", "\xEF\xBF\xBD"}},
        {R"(["\ud83d\ude00","\udc00\ud800","\\\ud800"])", {"😀", "\xEF\xBF\xBD\xEF\xBF\xBD", "\\\xEF\xBF\xBD"}},
    };
    for (const auto& [text, expected] : CASES)
    {
        Json parsed;
        EXPECT_NO_THROW(parsed = ParseJson(text)) << text;
        EXPECT_EQ(parsed, expected) << text;
    }
}
