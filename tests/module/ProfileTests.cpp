#include "tests/support/TestSupport.h"
#include "module/FrameworkLibraryLocator.h"
#include "module/PrivateProfile.h"

#include <cf/Guard.h>

using namespace std::string_literals;

namespace
{
const std::string SAMPLE = "; [main]\r\n"
                           "[mainframe]\r\nname=wrong section\r\n"
                           "[ padded]\r\nname=padded\r\n"
                           "  [MAIN ]\t\r\n"
                           "names=wrong key\r\n"
                           "# name=comment\r\n"
                           " Name \t=  a = b  \r\n"
                           "bare\r\nempty=\r\ncut=one\rtwo\r\n"
                           "[list]\r\na = 1\r\n\r\nb\r\n"
                           "[last]\r\nlater=x";

std::string AsUtf16(const std::string& text)
{
    std::string bytes = "\xFF\xFE";
    for (const char character : text)
        bytes += {character, '\0'};
    return bytes;
}

// The whole buffer, which starts out dirty.
std::pair<DWORD, std::wstring> Read(const CStringW& path, const wchar_t* section, const wchar_t* key, size_t size)
{
    std::wstring buffer(size, L'?');
    const DWORD length = ReadIniString(section, key, L"default", buffer, path);
    return {length, buffer};
}

const std::string SILO = "{0a1B2c3D-0000-4000-8000-00000000abcD}";

std::optional<Isolation> IsolationOf(const std::string& keys)
{
    WriteTestFile(TempPath(LR"(suite\paddock.ini)"), "[isolation]\r\n" + keys);
    return ReadIsolation(TempPath(LR"(suite\bin\x64\uiTocsin.dll)"));
}
} // namespace

TEST(PrivateProfile, FindsValuesInBothEncodings)
{
    const struct
    {
        const wchar_t *section, *key, *value;
    } cases[] = {
        {L"main", L"name", L"a = b"},        {L" [main] ", L" NAME ", L"a = b"}, {L"main", L"nam", L"wrong key"},
        {L"mai", L"name", L"wrong section"}, {L"padded", L"name", L"default"},   {L"main", L"bare", L"default"},
        {L"main", L"empty", L"default"},     {L"main", L"cut", L"one"},          {L"main", L"later", L"default"},
        {L"last", L"later", L"x"},           {L"absent", L"name", L"default"},
    };
    for (const std::string& content : {SAMPLE, AsUtf16(SAMPLE)})
    {
        const CStringW path = WriteTestFile(TempPath(L"sample.ini"), content);
        for (const auto& [section, key, value] : cases)
        {
            const auto [length, buffer] = Read(path, section, key, 40);
            EXPECT_STREQ(buffer.c_str(), value) << section << ' ' << key;
            EXPECT_EQ(length, wcslen(value));
        }
    }
}

// Whatever locale the host may have given the C runtime.
TEST(PrivateProfile, ReadsAFileWithoutAMarkInTheAnsiCodePage)
{
    constexpr const wchar_t* TEXT = L"\u20AC 5 \u00E9t\u00E9";
    char bytes[16] = {};
    BOOL isLost = FALSE;
    ASSERT_TRUE(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, TEXT, -1, bytes, sizeof(bytes), nullptr, &isLost));
    ASSERT_FALSE(isLost) << "the ANSI code page " << GetACP() << " lacks a character";

    const CStringW path = WriteTestFile(TempPath(L"ansi.ini"), "[main]\r\nname=" + std::string(bytes) + "\r\n");
    EXPECT_STREQ(Read(path, L"main", L"name", 40).second.c_str(), TEXT);
}

TEST(PrivateProfile, CutsWhatDoesNotFitAndListsSections)
{
    const CStringW path = WriteTestFile(TempPath(L"sample.ini"), SAMPLE);
    EXPECT_EQ(Read(path, L"main", L"name", 4), std::pair(3ul, L"a =\0"s));
    EXPECT_EQ(Read(TempPath(L"missing.ini"), L"main", L"name", 4), std::pair(2ul, L"de\0\0"s));
    EXPECT_EQ(Read(path, L"list", nullptr, 7), std::pair(6ul, L"a=1\0b\0\0"s));
    EXPECT_EQ(Read(path, L"list", nullptr, 6), std::pair(4ul, L"a=1\0\0\0"s));
    EXPECT_EQ(Read(path, L"absent", nullptr, 2), std::pair(0ul, L"\0\0"s));
}

TEST(Isolation, TheNearestMarkerDecidesAndMustBeWellFormed)
{
    EXPECT_FALSE(ReadIsolation(TempPath(L"uiTocsin.dll")));
    WriteTestFile(TempPath(L"paddock.ini"), "[isolation]\r\nsilo={11111111-1111-1111-1111-111111111111}\r\n");

    const auto plain = IsolationOf("silo=" + SILO + "\r\nNative64=yes");
    ASSERT_TRUE(plain);
    EXPECT_EQ(ToUtf8(plain->silo), SILO);
    EXPECT_EQ(plain->hive, LR"(Software\Corvan\Isolation)");
    EXPECT_EQ(plain->viewFlag, DWORD{KEY_WOW64_32KEY});
    EXPECT_FALSE(LocateFrameworkLibrary(*plain));
    EXPECT_EQ(IsolationOf("silo=" + SILO + "\r\nNative64=1").value().viewFlag, 0u);
    EXPECT_TRUE(IsolationOf("silo=" + SILO + "\r\nreghive=" + std::string(98, 'h')));

    for (const std::string& keys :
         {""s, "silo=" + SILO.substr(0, 37), "silo=" + SILO + "0", "silo=" + SILO.substr(0, 36) + "G}",
          "silo=" + SILO + "\r\nreghive=" + std::string(99, 'h')})
        EXPECT_FALSE(IsolationOf(keys)) << keys;
}

// An empty root names no folder. Joined to it, the library's name would be \cfLib.dll, at the root of whatever drive
// the process runs on.
TEST(Isolation, AnEmptyFrameworkRootNamesNoLibrary)
{
    const Isolation isolation{cf::GuidToString(cf::NewGuid()), LR"(Software\Corvan\Isolation)", 0};
    const CStringW siloKey = isolation.hive + L'\\' + isolation.silo;
    const ScopeExit removeSilo([&] { RegDeleteTreeW(HKEY_LOCAL_MACHINE, siloKey); });
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, siloKey + LR"(\Core Frame)", L"CFRootX64", REG_SZ, L"", sizeof(L"")),
              ERROR_SUCCESS);

    EXPECT_FALSE(LocateFrameworkLibrary(isolation));
}
