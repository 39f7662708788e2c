/*
 * Runs dialogs against a real browser, breaks that browser in several ways and checks how the
 * dialog ends and what is left behind. Wine's Z: drive gives the tests /proc and /tmp, so they see
 * the browser's Unix processes from the Windows side. A CUnixBrowser has to be made while the
 * browser runs, because it finds the folder and the process group through the host's id; after
 * that it can signal the group or wait for its end. The tests that lose a page then open another
 * dialog in the same process, to show that the host has recovered.
 */
#include "platform/html/browser/BrowserProcess.h"
#include "sample/SampleDocument.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PageInspector.h"

#include <tlhelp32.h>

#include <sstream>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace
{
// A file of /proc, which has no size to go by.
std::string ReadProcessFile(const std::string& process, const wchar_t* name)
{
    const UniqueHandle file(CreateFileW(Formatted(LR"(Z:\proc\%hs\%s)", process, name), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    // One read takes at most 4096 bytes, and a longer file is cut there. The size goes into the
    // string because cmdline separates its arguments with zero bytes, at which a plain C string
    // would end.
    char text[4096];
    DWORD size = 0;
    return ReadFile(file.Get(), text, sizeof text, &size, nullptr) ? std::string(text, size) : "";
}

std::vector<std::string> NamesMatching(const CStringW& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    const UniqueFind search(FindFirstFileW(pattern, &entry));
    for (bool found = static_cast<bool>(search); found; found = FindNextFileW(search.Get(), &entry))
        names.push_back(ToUtf8(entry.cFileName));
    return names;
}

bool IsRunning(const CStringW& program)
{
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // Process32FirstW fails unless dwSize is set beforehand.
    PROCESSENTRY32W process = {.dwSize = sizeof process};
    for (bool found = Process32FirstW(snapshot.Get(), &process); found;
         found = Process32NextW(snapshot.Get(), &process))
    {
        if (program == process.szExeFile)
            return true;
    }
    return false;
}

// The Unix side of the one browser that a process of this test has started.
class CUnixBrowser
{
public:
    // Throws from at(0) if the host has no browser folder. The group stays text, as it is compared
    // with text from stat.
    explicit CUnixBrowser(DWORD host) : m_sFolder(BrowserFolders(host).at(0))
    {
        std::istringstream(ReadTestFile(m_sFolder + LR"(\process-group)")) >> m_sGroup;
        EXPECT_THAT(Processes(), Not(IsEmpty()));
    }

    std::vector<std::string> Processes(std::string_view withArgument = "") const
    {
        std::vector<std::string> members = NamesMatching(LR"(Z:\proc\*)");
        std::erase_if(members, [&](const std::string& process) {
            // An entry of /proc without a readable stat, such as a process that has just ended,
            // gives an empty text. rfind then returns npos, npos + 1 wraps to 0, and the group
            // stays empty, so the entry is dropped.
            const std::string status = ReadProcessFile(process, L"stat");
            std::string state, parent, group;
            // The name in parentheses may itself hold spaces and parentheses, so the fields are
            // read from behind the last one: "12 (a) b) S 1 12" gives state S, parent 1 and group
            // 12.
            std::istringstream(status.substr(status.rfind(')') + 1)) >> state >> parent >> group;
            // A zombie has ended and merely waits for its parent to collect it, so it counts as
            // gone.
            return group != m_sGroup || state == "Z" ||
                   ReadProcessFile(process, L"cmdline").find(withArgument) == std::string::npos;
        });
        return members;
    }

    // Has a Unix shell send the signal, since the targets are known by their Unix ids: KILL for 41
    // and 42 runs "kill -KILL 41 42". It does not wait for the shell, so a caller must wait for
    // the effect.
    void Signal(const wchar_t* signal, std::string_view withArgument = "") const
    {
        CStringW command = Formatted(L"kill -%s", signal);
        for (const std::string& process : Processes(withArgument))
            command.AppendFormat(L" %hs", process);

        // CreateProcessW may write to its command line, so it gets the buffer of a local string.
        CStringW line = CommandLine({L"sh", L"-c", command});
        STARTUPINFOW startup = {.cb = sizeof startup};
        PROCESS_INFORMATION started;
        EXPECT_TRUE(CreateProcessW(WindowsPathOfUnixFile(L"/bin/sh"), line.GetBuffer(line.GetLength()), nullptr,
                                   nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup, &started));
        const UniqueHandle process(started.hProcess), thread(started.hThread);
    }

    [[nodiscard]] bool WaitUntilGoneWithoutTrace() const
    {
        // Only the last part of the folder's path is kept and looked up in /tmp. Both the folder
        // and the processes must be gone, as either can outlast the other.
        const CStringW folder = LR"(Z:\tmp\)" + m_sFolder.Mid(m_sFolder.ReverseFind(L'\\') + 1);
        return WaitUntil([&] { return GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES && Processes().empty(); });
    }

private:
    CStringW m_sFolder;
    std::string m_sGroup;
};

// Loses the page while its document waits for the user's confirmation.
void ExpectLossIsNoConsent(const std::function<void(const CUnixBrowser&, IHtmlPage&)>& lose)
{
    ModalRun run;
    CSampleDocument& document = *run.document;
    document.onAction = [&](const std::string&) {
        Record answer;
        // The loss has to end this wait with S_FALSE and the answer false, which the log below
        // shows between the action and OnClosed.
        EXPECT_EQ(document.page->CallScriptResult("alert.MakeCertain", Record(), true, answer), S_FALSE);
        document.Note(answer.Text());
        // Consent given after the loss must not count: the run is still expected to end with
        // IDCANCEL.
        document.host->EndDialog(IDYES);
    };
    const CPageWindow window = run.Show();
    window.Click("#ok");
    // The page is lost only once the question is up; earlier, the handler might not yet be waiting
    // for its answer.
    ASSERT_TRUE(window.WaitUntilShown("#yes"));

    lose(CUnixBrowser(GetCurrentProcessId()), *document.page);
    ASSERT_TRUE(run.thread.Wait());
    EXPECT_THAT(document.TakeLog(), ElementsAre("count 0 ok", "act 0 ok", "false", "OnClosed", "Detach"));
    EXPECT_EQ(run.status, HTMLERR_PAGE_GONE);
    EXPECT_EQ(run.result, IDCANCEL);
}

void ExpectADialogWorks()
{
    ModalRun run;
    run.Show().Click("#ok");
    run.document->TakeLogAfter("act 0 ok");
}
} // namespace

TEST(HtmlBrowser, AKilledBrowserEndsTheDialogWithoutConsent)
{
    ExpectLossIsNoConsent([](const CUnixBrowser& browser, IHtmlPage&) {
        browser.Signal(L"KILL");
        EXPECT_TRUE(browser.WaitUntilGoneWithoutTrace());
    });
    ExpectADialogWorks();
}

TEST(HtmlBrowser, AKilledRendererEndsTheDialogWithoutConsent)
{
    // Only the renderer is signalled, so the host has to notice the loss of the page without the
    // whole browser ending.
    ExpectLossIsNoConsent([](const CUnixBrowser& browser, IHtmlPage&) { browser.Signal(L"KILL", "--type=renderer"); });
    ExpectADialogWorks();
}

TEST(HtmlBrowser, AFrozenBrowserEndsTheDialogWithoutConsentAndIsKilled)
{
    ExpectLossIsNoConsent([](const CUnixBrowser& browser, IHtmlPage&) {
        browser.Signal(L"STOP");
        // Stopped processes do not exit by themselves and are not zombies, so they count as
        // running until something kills them.
        EXPECT_TRUE(browser.WaitUntilGoneWithoutTrace());
    });
    ExpectADialogWorks();
}

TEST(HtmlBrowser, AHungScriptEndsTheDialogWithoutConsent)
{
    ExpectLossIsNoConsent(
        [](const CUnixBrowser&, IHtmlPage& page) { EXPECT_EQ(page.RunScript("hang"), HTMLERR_PAGE_GONE); });
    ExpectADialogWorks();
}

TEST(HtmlBrowser, APageOpensInTheNextRendererWhenTheFirstDies)
{
    SetEnvironmentVariableA("CRVHTML_BROWSER", TOCSIN_SOURCE_FOLDER "/tests/platform/html/first-renderer-dies.sh");
    ExpectADialogWorks();
}

TEST(HtmlBrowser, WithoutAWorkingBrowserNoWindowOpens)
{
    const auto document = MakeObject<CSampleDocument>();
    // Two paths that lead nowhere, and a program that starts but exits at once with a failure.
    for (const wchar_t* browser : {LR"(C:\no\such\browser.exe)", L"/no/such/browser", L"/bin/false"})
    {
        SetEnvironmentVariableW(L"CRVHTML_BROWSER", browser);
        HWND window = nullptr;
        EXPECT_HRESULT_FAILED(NewDialog()->Create(nullptr, document.Get(), &window));
        EXPECT_HRESULT_FAILED(NewDialog()->DoModal(nullptr, document.Get(), nullptr));
        // Create and DoModal each leave one pair. AttachHostWindow is absent, so the document
        // never got a window, yet it is still detached.
        EXPECT_THAT(document->TakeLog(), ElementsAre("AdjustWindowStyle", "Detach", "AdjustWindowStyle", "Detach"));
    }

    SetEnvironmentVariableW(L"TOCSIN_TRACE", L"2");
    const CChildProcess host(ProgramPath(L"sample_host.exe"), L"/no/such/browser");
    EXPECT_EQ(host.Wait(), DWORD{EXIT_FAILURE});
    EXPECT_THAT(host.Errors(), HasSubstr("the browser \"/no/such/browser\" is missing"));
}

TEST(HtmlBrowser, NothingOutlivesAHostThatEndsOrIsKilled)
{
    for (const bool killed : {false, true})
    {
        const CChildProcess host(ProgramPath(L"sample_host.exe"));
        const CPageWindow window = CPageWindow::WaitFor("#ok");
        // The browser is looked up before the host ends, while its folder and group can still be
        // read.
        const CUnixBrowser browser(host.Id());
        killed ? host.Kill() : window.Click("#ok");
        EXPECT_TRUE(browser.WaitUntilGoneWithoutTrace()) << killed;
        EXPECT_TRUE(window.WaitUntilClosed());
    }
}

TEST(HtmlBrowser, OneBrowserServesAllDialogsAndStopsWhenIdle)
{
    SetEnvironmentVariableW(L"CRVHTML_IDLE_SECONDS", L"1");
    // The optional lets the test end this run at a chosen moment, while a second dialog has
    // already come and gone beside it.
    std::optional<ModalRun> first(std::in_place);
    first->Show();
    ExpectADialogWorks();
    EXPECT_EQ(BrowserFolders(GetCurrentProcessId()).size(), 1u);

    const CUnixBrowser browser(GetCurrentProcessId());
    // A page reference that a document still holds must not keep an idle browser alive.
    const Ref<IHtmlPage> keptByADocument = first->document->page;
    first.reset();
    EXPECT_TRUE(browser.WaitUntilGoneWithoutTrace());
    ExpectADialogWorks();
}

TEST(HtmlBrowser, AFreshBrowserTakesOverAfterItsShareOfPagesAndNothingOfTheLastStays)
{
    // Wine keeps a handle on the executable of each Unix program that a process starts.
    const CStringW shell = cf::GetFinalPath(WindowsPathOfUnixFile(L"/bin/sh"));
    ASSERT_FALSE(shell.IsEmpty());

    SetEnvironmentVariableW(L"CRVHTML_PAGES_PER_BROWSER", L"2");
    for (int round = 0; round < 3; ++round)
    {
        ExpectADialogWorks();
        // Recorded between the two dialogs of a round: with a limit of 2 pages, this browser is
        // expected to go after the second.
        const CUnixBrowser browser(GetCurrentProcessId());
        ExpectADialogWorks();
        EXPECT_TRUE(browser.WaitUntilGoneWithoutTrace()) << "round " << round;
        EXPECT_TRUE(WaitUntil([] { return BrowserFolders(GetCurrentProcessId()).size() == 1; })) << "round " << round;
        // A handle left over from each browser start would pile up in a long-lived host, so the
        // count has to return to none in every round.
        EXPECT_TRUE(WaitUntil([&] { return cf::FindHandlesOnFile(shell).empty(); })) << "round " << round;
    }
}

TEST(HtmlBrowser, TheEngineAsksForNoPort)
{
    ModalRun run;
    run.Show();
    const CUnixBrowser browser(GetCurrentProcessId());
    // The at(0) also demands that some process of the browser was started with the pipe argument.
    const std::string arguments = ReadProcessFile(browser.Processes("--remote-debugging-pipe").at(0), L"cmdline");

    // The one port is the one that the tests' own script adds.
    EXPECT_EQ(arguments.find("--remote-debugging-port"), arguments.rfind("--remote-debugging-port"));
}

TEST(HtmlBrowser, AWindowsBrowserGetsItsPipesEndsWithItsHostAndHasItsProfileSwept)
{
    const CStringW relay = CommandLine({ProgramPath(L"relay_browser.exe")});
    // The hosts inherit this variable, so their profiles land where the pattern below looks for
    // them.
    SetEnvironmentVariableW(L"TMP", TempPath(L""));
    const auto profiles = [] { return NamesMatching(TempPath(L"crvhtml-*")); };

    std::vector<std::string> earlier;
    for (int round = 0; round < 2; ++round)
    {
        const CChildProcess host(ProgramPath(L"sample_host.exe"), relay);
        ASSERT_TRUE(WaitUntil([] { return !CPageWindow::Visible().empty(); })) << host.Errors();
        // In the first round `earlier` is empty and excludes nothing. In the second it holds the
        // first round's profiles, which must be gone by the time the new window shows.
        EXPECT_THAT(profiles(), testing::AllOf(Not(IsEmpty()), Not(testing::Contains(testing::AnyOfArray(earlier)))));
        earlier = profiles();

        PostMessageW(CPageWindow::Visible().at(0), WM_CLOSE, 0, 0);
        EXPECT_EQ(host.Wait(), DWORD{EXIT_SUCCESS}) << host.Errors();
        EXPECT_TRUE(WaitUntil([] { return !IsRunning(L"relay_browser.exe"); }));
    }
}
