/*
 * Runs tocsin.exe on each example's card file and plays its user: it finds the card's window,
 * clicks one choice and reads what the process prints. A row of the table gives the file's name,
 * the texts its card must show and the elements to click. The parameterised test runs once for
 * each row, and starts a new host for each choice because a click ends the card.
 */
#include "CardFixture.h"

#include "tests/support/ChildProcess.h"

// Each example through the host, as a user would run it, once for each of its choices.

using testing::HasSubstr;

namespace
{
struct Example
{
    const wchar_t* name;
    std::vector<std::string> facts;
    std::vector<CardElement> choices;
};

using enum CardElement;

const Example EXAMPLES[] = {
    {L"firewall",
     {"install-codecs.cmd", "wants to connect", "203.0.113.9:8080", "192.0.2.10:51734", "Poor"},
     {AllowAlways, PermitOnce, BlockAlways, BlockOnce, ManualConfigure}},
    {L"download", {"install-codecs.cmd", "free-codecs.example.net", "Poor"}, {Allow, Block, Delete}},
    {L"signature", {"wallpapers.exe", "Trojan.Sample.Pixelmole", "wallpapers.example.net"}, {Delete, Exclude}},
    {L"behavioural", {"install-codecs.cmd", "Behaviour.Sample.Nestling"}, {Allow, Block}},
    {L"exploit", {"reader.exe", "Exploit.Sample.Overfold"}, {Cancel}},
    {L"quarantine", {"install-codecs.cmd", "free-codecs.example.net"}, {Quarantine, Cancel}},
};

void PrintTo(const Example& example, std::ostream* out)
{
    *out << ToUtf8(example.name);
}

using CardExample = testing::TestWithParam<Example>;
} // namespace

TEST_P(CardExample, ShowsItsFactsAndReportsEachChoice)
{
    const auto& [name, facts, choices] = GetParam();
    for (const CardElement& choice : choices)
    {
        const CChildProcess host(StagePath(L"tocsin.exe"),
                                 Formatted(L"card \"%s\\%s.json\"", StagePath(L"examples"), name));
        const CPageWindow card = CPageWindow::WaitFor("#appcard");
        // The card comes from the same file for each choice, so its facts and its picture are
        // taken in the first pass only. Comparing addresses works because the loop variable refers
        // to the vector's own elements.
        if (&choice == &choices.front())
        {
            for (const std::string& fact : facts)
                EXPECT_TRUE(card.WaitForText("#appcard", fact)) << fact;
            card.SaveScreenshot(CStringW(L"card-") + name);
        }

        card.Click(TestCard::Selector(choice));
        ASSERT_EQ(host.Wait(), 0u) << host.Errors();
        EXPECT_THAT(host.Output(), HasSubstr("\"code\":" + std::to_string(static_cast<DWORD>(choice))));
    }
}

INSTANTIATE_TEST_SUITE_P(, CardExample, testing::ValuesIn(EXAMPLES));
