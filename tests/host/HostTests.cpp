/*
 * Runs the command-line host as a user would and checks its exit code, output and errors. Each
 * command is a run of its own, so a value that a later one prints must have been stored outside
 * the process.
 */
#include "tests/support/StagedLibrary.h"

using testing::HasSubstr;

namespace
{
std::string OutputOf(const wchar_t* arguments)
{
    const HostRun run = RunHost(arguments);
    EXPECT_EQ(run.exitCode, 0u) << run.errors;
    return run.output;
}
} // namespace

TEST(Host, HelpNamesTheCommands)
{
    EXPECT_THAT(OutputOf(L"--help"), AllOf(HasSubstr("tocsin setting KEY"), HasSubstr("tocsin feature")));
    EXPECT_THAT(OutputOf(L"setting --help"), AllOf(HasSubstr("tocsin setting KEY"), Not(HasSubstr("tocsin feature"))));
}

TEST(Host, ChangesSettingsAndFeaturesForLaterProcesses)
{
    OutputOf(L"setting Suite/Layout Product 0x3");
    // The quotes keep the space inside one argument. The é goes in as UTF-16 and must come out as
    // UTF-8.
    OutputOf(L"setting Suite Name \"caf\u00E9 7\"");
    // With --text the value stays a string, so its leading zeros survive.
    OutputOf(L"setting Suite Code 007 --text");
    // Written with a slash and read with a backslash, the path must reach the same key; 0x3 is
    // printed as 3.
    EXPECT_EQ(OutputOf(LR"(setting Suite\Layout Product)"), "3\n");
    EXPECT_EQ(OutputOf(L"setting Suite"), "{\"Code\":\"007\",\"Name\":\"caf\xC3\xA9 7\",\"Layout\":{\"Product\":3}}\n");

    OutputOf(L"feature NotificationConfig value 17 5");
    OutputOf(L"feature notificationhold setting 0 true");
    EXPECT_THAT(OutputOf(L"feature"), AllOf(HasSubstr(R"("16":0,"17":5)"), HasSubstr(R"("settings":{"0":1,"3":1})")));
}

TEST(Host, BadInputGivesOneClearLineAndAFailure)
{
    // 4294967296 is one more than a DWORD can hold. The backslashes in the last case keep the
    // quotes through command-line parsing, and "0.1" in its complaint is member 1 of value 0.
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"frobnicate", R"(there is no command "frobnicate")"},
        {L"--frobnicate", R"("--frobnicate" is not expected)"},
        {L"setting", "KEY is missing"},
        {L"setting a b c d", R"("d" is not expected)"},
        {L"setting Nowhere", "there is no key Nowhere"},
        {L"feature Nothing", R"(there is no feature "Nothing")"},
        {L"feature UrlRating value 4294967296 1", "is not a number from 0 to 4294967295"},
        {L"feature UrlRating value 0 {", "the value: parse error at line 1, column 2"},
        {LR"(feature UrlRating value 0 {\"1\":1.5})", "value: 0.1 must be true, false, a whole number"},
    };
    for (const auto& [arguments, complaint] : cases)
    {
        const HostRun run = RunHost(arguments);
        EXPECT_EQ(run.exitCode, 1u) << arguments;
        EXPECT_EQ(run.output, "");
        EXPECT_THAT(run.errors, AllOf(testing::StartsWith("tocsin: "), HasSubstr(complaint)));
        EXPECT_EQ(std::ranges::count(run.errors, '\n'), 1);
    }
}
