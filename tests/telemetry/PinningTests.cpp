#include "TelemetrySupport.h"
#include "TestChain.h"

#include "telemetry/http/CertPinning.h"
#include "telemetry/http/PinReports.h"

using namespace testing;
using enum CTestChain::Link;

namespace
{
bool Evaluate(const CTestChain& chain, PinSource source = PinSource::BeforeSending, DWORD flags = 0)
{
    return EvaluatePins(chain.Certificate(), {source, flags, L"192.0.2.7", L"www.pinned.test"});
}

std::string AttachmentOf(const Json& report)
{
    const std::string hex = report.at("attachments").at("Cert Analysis").at("hex");
    std::string text;
    for (size_t index = 0; index < hex.size(); index += 2)
        text += static_cast<char>(std::stoi(hex.substr(index, 2), nullptr, 16));
    return text;
}
} // namespace

TEST(Pinning, DecidesByPinRootAndMode)
{
    constexpr struct
    {
        CTestChain::Link pin, wellKnownRoot;
        DWORD rootCheckMode;
        int category;
        bool passes;
    } CASES[] = {
        {Server, Root, 1, 0, true},   {Root, Root, 0, 0, true},      {Issuer, Nobody, 1, 5, true},
        {Issuer, Nobody, 0, 5, true}, {Nobody, Root, 1, 3, false},   {Nobody, Root, 0, 3, false},
        {Nobody, Nobody, 0, 4, true}, {Nobody, Nobody, 1, 4, false}, {Nobody, Issuer, 7, 4, false},
    };
    const CTestChain chain;
    for (const auto& row : CASES)
    {
        for (const DWORD mode : {0, 1, 2, 3})
        {
            SCOPED_TRACE(Message() << "row " << &row - CASES << ", mode " << mode);
            chain.Configure({mode, row.rootCheckMode, row.pin, row.wellKnownRoot});
            EXPECT_EQ(Evaluate(chain), row.passes || mode != 2);

            Texts expected;
            if (mode != 0 && row.category != 0)
            {
                expected = {ToUtf8(Formatted(L"24300 %d A=1 B=0 M=%lu R=%lu O=0 V=1 W=3 X=www.pinned.test "
                                             L"Y=Test Issuer Z=Test Root I=192.0.2.7 J=%s K=0",
                                             row.category, mode, row.rootCheckMode, row.passes ? L"0" : L"800704DC"))};
            }
            EXPECT_EQ(TakeEvents(), expected);
            EXPECT_EQ(TakeErrorReports().size(), expected.size());
        }
    }
}

TEST(Pinning, MissingSettingsLetARequestGoOnButAnUnreadableChainDoesNot)
{
    const CTestChain chain(std::wstring(1100, L'n'));

    WriteClientSettings("[Policies]\nMode=2\nRootCheckMode=0\n[Telemetry]\nMaxPingsForDailyPeriod=9\n");
    EXPECT_TRUE(Evaluate(chain));
    EXPECT_THAT(TakeEvents(), ElementsAre("24300 1 A=1 B=0 M=2 R=0 O=0 V=0 W=0 I=192.0.2.7 J=80070490 K=0"));

    WriteClientSettings("[Telemetry]\nMaxPingsForDailyPeriod=9\n");
    EXPECT_TRUE(Evaluate(chain));
    EXPECT_THAT(TakeEvents(), ElementsAre(StartsWith("24300 1 A=1 B=0 M=1 R=1 ")));

    chain.Configure({.mode = 1, .pin = Issuer});
    EXPECT_TRUE(Evaluate(chain));
    chain.Configure({.mode = 2, .pin = Issuer});
    EXPECT_FALSE(Evaluate(chain));
    EXPECT_THAT(TakeEvents(), AllOf(SizeIs(2), Each(AllOf(StartsWith("24300 6 "), EndsWith("J=8007000D K=4")))));
    EXPECT_THAT(AttachmentOf(TakeErrorReports().back()), HasSubstr("\nSubject: \n"));
}

TEST(Pinning, ACertificateWithoutAChainMatchesNoPin)
{
    const CTestChain chain;
    const PinLists lists{.pins = {{L"own", FromUtf8(chain.KeyText(Server))}}};
    CCertChainAnalysis analysis;

    EXPECT_EQ(WalkCertificateChain(chain.Certificate(), nullptr, lists, analysis), S_OK);
    EXPECT_FALSE(analysis.pinMatched || analysis.privateRoot);
    EXPECT_EQ(analysis.chainCount, 0u);
    EXPECT_EQ(analysis.firstName, L"www.pinned.test");

    CERT_SIMPLE_CHAIN* missing = nullptr;
    const CERT_CHAIN_CONTEXT broken{.cChain = 1, .rgpChain = &missing};
    EXPECT_EQ(WalkCertificateChain(chain.Certificate(), &broken, lists, analysis), Win32Result(ERROR_INVALID_DATA));
    EXPECT_EQ(analysis.status, WalkStatus::MissingSimpleChain);
}

TEST(Pinning, CoversTheHostsBelowAListedDomain)
{
    constexpr std::pair<const wchar_t*, bool> HOSTS[] = {
        {L"www.pinned.test", true},
        {L"a.b.PINNED.test", true},
        {L"pinned.test", false},
        {L"unpinned.test", false},
        {L"www.pinned.test.example", false},
        {L"", false},
        {L"www.pinned.test.", true},
        {L"pinned.test.", false},
    };
    const CStringW DOTTED_DOMAINS[] = {L"other.test.", L"pinned.test."};
    const CTestChain chain;
    chain.Configure({.mode = 1});
    for (const auto& [host, isPinned] : HOSTS)
    {
        EXPECT_EQ(IsHostWhiteListed(host), isPinned) << ToUtf8(host);
        EXPECT_EQ(IsRedirectAllowed(Formatted(L"https://%s:8443/x.pinned.test", host)), isPinned) << ToUtf8(host);
        EXPECT_EQ(MatchWhiteListEntry(DOTTED_DOMAINS, host), isPinned ? &DOTTED_DOMAINS[1] : nullptr) << ToUtf8(host);
    }
    EXPECT_FALSE(IsRedirectAllowed(nullptr));

    chain.Configure({.mode = 0});
    EXPECT_FALSE(IsHostWhiteListed(L"www.pinned.test"));
    EXPECT_THAT(TakeEvents(), IsEmpty());

    DeleteFileW(DataPath(L"http\\client.dat"));
    EXPECT_FALSE(IsHostWhiteListed(L"www.pinned.test"));
    EXPECT_THAT(TakeEvents(), ElementsAre("24300 1 A=0 B=0 M=4294967295 R=4294967295 O=1 V=0 W=0 J=800705B4 K=0"));
}

TEST(PinReports, DescribeTheWholeChainWithinTheDailyLimit)
{
    const CTestChain chain;
    chain.Configure({.dailyLimit = 1});
    EXPECT_FALSE(Evaluate(chain));
    EXPECT_FALSE(Evaluate(chain));
    EXPECT_THAT(TakeEvents(), SizeIs(1));

    const auto block = [&](CTestChain::Link link, const std::string& subject, const std::string& issuer) {
        return "Serial Number: 012A\nVersion: 2\nSignature Algorithm: 1.2.840.113549.1.1.11\n"
               "Signature Algorithm Params: 0500\nIssuer: " +
               issuer + "\nNot Before: 2017/11/10 08:05\nNot After: 2049/01/02 23:04\nSubject: " + subject +
               "\nPublicKey: " + ToUtf8(FromUtf8(chain.KeyText(link)).MakeUpper()) +
               "\nPublicKey Algorithm ID: 1.2.840.113549.1.1.1\nPublicKey Algorithm Params: 0500\n"
               "Issuer Unique ID: \nSubject Unique ID: \nExtension count: 0\n\n\n";
    };
    const auto reports = TakeErrorReports();
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0]["code"], "0x800704DC");
    EXPECT_EQ(reports[0]["message"], "24300");
    EXPECT_EQ(reports[0]["application"], "{48A6191F-9256-4086-9B80-E96AE448F7C5}");
    EXPECT_EQ(reports[0]["fields"], Json({{"Host IP", "192.0.2.7"}, {"Connection Host", "www.pinned.test"}}));
    EXPECT_THAT(AttachmentOf(reports[0]),
                EndsWith("Root Check mode: 1\n\n\n" + block(Server, "www.pinned.test", "Test Issuer") +
                         block(Issuer, "Test Issuer", "Test Root") + block(Root, "Test Root", "Test Root")));
}

TEST(PinReports, BeginWithTheDecision)
{
    const std::pair<PinCheck, const char*> CASES[] = {
        {{PinSource::BeforeSending,
          0,
          L"192.0.2.7",
          L"a.test",
          PinPolicy{PinMode::Enforce},
          {.text = L"chain"},
          {PinCategory::NotPinned, Win32Result(ERROR_NOT_AUTHENTICATED)}},
         "Result: 800704DC\nPing error: 3\nHost IP: 192.0.2.7\nConnection Host: a.test\n"
         "Source: 1\nSource Arg: 0\nPin mode: 2\nRoot Check mode: 1\n\n\nchain"},
        {{PinSource::SecureFailure, 0x80000008, L"", L"b\u00FCro.test", PinPolicy{PinMode{9}, RootCheckMode{0}}},
         "Result: 0\nPing error: 0\nHost IP: \nConnection Host: b\u00FCro.test\n"
         "Source: 2\nSource Arg: 2147483656\nPin mode: 9\nRoot Check mode: 0\n\n\n"},
    };
    for (const auto& [check, text] : CASES)
        EXPECT_EQ(BuildReportBlob(check), text);
}
