/*
 * Writes mutated bytes to a profile file, or hands them straight to the settings parser, and
 * checks rules that hold whatever the bytes say. The samples must be accepted as they stand; a
 * mutation may be refused, but must not break a rule. What a target returns decides which inputs
 * are mutated further.
 */
#include "Fuzzer.h"
#include "module/PrivateProfile.h"
#include "platform/coreframe/settings/SettingsText.h"

namespace
{
// Larger than the fuzzer's limit of 8192 bytes per input, so a value read with it is whole and can
// be the reference for tight reads.
constexpr size_t WHOLE_VALUE = 16'384;

// Checks that the answer is terminated where its length says, and that nothing is written past the buffer.
std::wstring ReadModules(const CStringW& path, const wchar_t* key, size_t capacity)
{
    constexpr wchar_t CANARY = L'\xA5A5';
    std::wstring buffer(capacity + 1, CANARY);
    const DWORD length = ReadIniString(L"MODULES", key, nullptr, {buffer.data(), capacity}, path);
    EXPECT_LT(length, capacity);
    EXPECT_EQ(buffer.at(length), L'\0');
    EXPECT_EQ(buffer.back(), CANARY);
    return buffer.substr(0, length);
}

void Overwrite(const CStringW& path, std::string_view content)
{
    const UniqueHandle file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
    // OPEN_ALWAYS keeps the old content, so without this a shorter input would be followed by the
    // tail of the one before.
    ASSERT_TRUE(SetEndOfFile(file.Get()));
}
} // namespace

TEST(Fuzz, ProfileFiles)
{
    const CStringW path = TempPath(L"packlist.dat");
    const std::wstring text = L"; note\r\n[Other]\r\nkey=no\r\n[MODULES ]\r\n#x\r\nkeys=1\r\n key\t= a=b \r\nbare\r\n";

    Fuzz({ToUtf8(text.c_str()), BytesOf(L"\xFEFF" + text)}, [&](std::string_view content) {
        Overwrite(path, content);
        // From 1 to 8: 58 bytes give 3, which leaves room for two characters and the terminator,
        // so "a=b" must read as "a=".
        const size_t tight = 1 + content.size() % 8;
        const std::wstring value = ReadModules(path, L"key", WHOLE_VALUE);
        EXPECT_EQ(ReadModules(path, L"key", tight), value.substr(0, tight - 1));
        EXPECT_EQ(value.find(L'\r'), value.npos);
        EXPECT_FALSE(value.starts_with(L' ') || value.ends_with(L' '));

        const std::wstring section = ReadModules(path, nullptr, WHOLE_VALUE);
        EXPECT_NE(section.find(value), section.npos);
        EXPECT_TRUE(section.starts_with(ReadModules(path, nullptr, tight)));
        return !value.empty();
    });
}

TEST(Fuzz, SettingsFiles)
{
    using namespace cf::settings;
    Fuzz({"\xEF\xBB\xBF; note\r\n[Client\\Limits]\r\nCount=4294967295\r\nTime=qword:18446744073709551615\r\n",
          "[ a \\\\b\\ ]\nName = \"say \"caf\xC3\xA9\" = [x]\"\n\n[A]\nname=\"\"\nNAME=0\n"},
         [](std::string_view content) {
             const auto keys = ParseSettings(content);
             if (!keys)
                 return false;

             for (const auto& [path, values] : *keys)
             {
                 // For "Client\Limits" this is "Client", which must be a key too, even when the
                 // file names only the deeper one.
                 const CStringW parent = path.Left(path.ReverseFind(L'\\'));
                 EXPECT_EQ(path, NormalizedPath(path));
                 EXPECT_TRUE(parent.IsEmpty() || keys->contains(parent));
             }
             // A file that can be read but not written would refuse every later change.
             const auto printed = PrintSettings(*keys);
             EXPECT_TRUE(printed && ParseSettings(*printed) == keys);
             return true;
         });
}
