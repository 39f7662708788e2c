/*
 * Sends real mouse, keyboard and clipboard input to a shown page and checks which callbacks reach
 * the document. Effects puts a fence callback behind the input, so a test can also show that
 * nothing happened without waiting for a timeout. The clipboard tests empty the clipboard first
 * and use a second program to hold it while the engine copies.
 */
#include "sample/SampleDocument.h"
#include "tests/support/ChildProcess.h"

#include <cf/Sync.h>

#include <thread>

using testing::IsEmpty;

namespace
{
// Everything that the input so far has caused, fenced off by a callback that the page sends behind it.
std::vector<std::string> Effects(const ModalRun& run, const CPageWindow& window)
{
    window.Evaluate("void host.call('fence')");
    auto log = run.document->TakeLogAfter("fence");
    std::erase(log, "fence");
    return log;
}

// The count comes before the act: "0 ok" stands for "count 0 ok", then "act 0 ok".
std::vector<std::string> OneEvent(const std::string& event)
{
    return {"count " + event, "act " + event};
}

UINT StateOf(const ModalRun& run, const char* name)
{
    UINT state = 0;
    EXPECT_OK(run.document->Element(name)->GetState(&state));
    return state;
}

// The text on the clipboard, once it has some. Until then it is watched, not opened: a reader that opened it would
// hold it just when the engine came to copy.
std::wstring CopiedText()
{
    std::wstring text;
    // Asking for the format needs no open clipboard. Opening is retried because another program
    // may have it open at that moment; if either wait runs out, the text is empty.
    if (!WaitUntil([] { return IsClipboardFormatAvailable(CF_UNICODETEXT); }) ||
        !WaitUntil([] { return OpenClipboard(nullptr); }))
        return text;
    // The handle belongs to the clipboard, so it is not freed here, and the text is copied before
    // the clipboard is closed.
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT))
    {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Another program that holds the clipboard, with a window as clipboard managers and history services do, from when it
// starts until it is let go.
class CClipboardHolder
{
public:
    // Returns only when the program reports that it has the clipboard, so a copy made afterwards
    // is sure to meet it.
    CClipboardHolder() : m_process(ProgramPath(L"hold_clipboard.exe"), m_sLetGo)
    {
        EXPECT_TRUE(m_process.WaitForOutput("held"));
    }

    DWORD Id() const { return m_process.Id(); }

    void LetGo() const
    {
        m_letGo.Set();
        EXPECT_EQ(m_process.Wait(), 0u);
    }

private:
    // Members are initialised in this order: the event must exist under its name before the
    // program that is given the name starts. A new GUID for each holder keeps two holders in one
    // test apart.
    const CStringW m_sLetGo = cf::GuidToString(cf::NewGuid());
    const cf::CEvent m_letGo{cf::EventReset::Manual, m_sLetGo};
    const CChildProcess m_process;
};
} // namespace

TEST(HtmlInput, EachClickIsCountedAndThenActsOnce)
{
    ModalRun run;
    const CPageWindow window = run.Show();
    window.SaveScreenshot(L"engine-sample");

    // The second click on OK must count like the first. A click on the b inside the link is
    // reported as the link's, and one on the label as a single event of the box.
    const std::pair<const char*, const char*> CLICKS[] = {
        {"#ok", "0 ok"}, {"#ok", "0 ok"}, {"#link b", "128 link"}, {"#label", "0 box"}, {"#custom", "0 custom"}};
    for (const auto& [selector, event] : CLICKS)
    {
        window.Click(selector);
        EXPECT_EQ(Effects(run, window), OneEvent(event));
    }
    EXPECT_TRUE(StateOf(run, "box") & HTMLSTATE_CHECKED);
    EXPECT_TRUE(StateOf(run, "custom") & HTMLSTATE_CHECKED);

    window.DoubleClick("#cancel");
    EXPECT_EQ(Effects(run, window), OneEvent("0 cancel"));

    run.document->Element("link")->ChangeState(HTMLSTATE_DISABLED, 0);
    // The host's change reaches the page with a delay, and a click sent before it would still find
    // the link enabled.
    ASSERT_TRUE(window.WaitUntilShown("#link[disabled]"));
    window.Click("#link");
    window.Click("#text");
    EXPECT_THAT(Effects(run, window), IsEmpty());

    window.Evaluate("host.raise(list, host.SELECTION_CHANGED)");
    EXPECT_EQ(Effects(run, window), OneEvent("145 list"));
}

TEST(HtmlInput, TheKeyboardAloneWorksThePage)
{
    ModalRun run;
    const CPageWindow window = run.Show();

    window.Press(VK_RETURN);
    EXPECT_EQ(Effects(run, window), OneEvent("0 ok"));

    window.Press(VK_TAB);
    window.Type(L"Grüße 😀x");
    // Takes away the x alone and must leave the emoji before it whole.
    window.Press(VK_BACK);
    window.Press(VK_TAB);
    EXPECT_EQ(window.Evaluate("field.value"), "Grüße 😀");
    // The whole edit gives one event, not one for each key.
    EXPECT_EQ(Effects(run, window), OneEvent("11 field"));

    // These follow the tab order after the field. On cancel, Return must act on the focused button
    // and not on OK, which it pressed at the start.
    const std::pair<WORD, const char*> STOPS[] = {{VK_SPACE, "0 box"},
                                                  {VK_SPACE, "0 custom"},
                                                  {VK_RETURN, "128 link"},
                                                  {VK_SPACE, "0 ok"},
                                                  {VK_RETURN, "0 cancel"}};
    for (const auto& [key, event] : STOPS)
    {
        window.Press(key);
        EXPECT_EQ(Effects(run, window), OneEvent(event));
        window.Press(VK_TAB);
    }
    EXPECT_TRUE(StateOf(run, "field") & HTMLSTATE_FOCUSED) << "Tab goes round";
    window.Press(VK_TAB, VK_SHIFT);
    EXPECT_TRUE(StateOf(run, "cancel") & HTMLSTATE_FOCUSED);

    window.Press(VK_ESCAPE);
    ASSERT_TRUE(run.thread.Wait());
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST(HtmlInput, KeysFromBeforeTheFirstFrameAndHeldKeysAnswerNothing)
{
    ModalRun run;
    const auto press = [&](WPARAM key, LPARAM details) {
        run.document->host->PostMessage(WM_KEYDOWN, key, details);
        run.document->host->PostMessage(WM_KEYUP, key, details);
    };
    run.document->onReady = [&] {
        // With the focus on OK, a Return that got through would press it.
        run.document->Element("ok")->ChangeState(HTMLSTATE_FOCUSED, 0);
        press(VK_RETURN, 0);
        press(VK_ESCAPE, 0);
    };
    const CPageWindow window = run.Show();

    // KF_REPEAT in the high word sets bit 30, so the value is 0x40000001: one repeat of a key that
    // was already down before this message.
    for (const WPARAM key : {VK_RETURN, VK_SPACE, VK_ESCAPE})
        press(key, MAKELPARAM(1, KF_REPEAT));
    // If a held key had been answered, its entries would stand beside the pair of this click.
    window.Click("#cancel");
    EXPECT_EQ(Effects(run, window), OneEvent("0 cancel"));
}

TEST(HtmlInput, TheWheelScrollsAndTheSelectionIsCopied)
{
    ModalRun run;
    // Makes the text long enough that main has something to scroll.
    run.document->onReady = [&] { run.document->Element("text")->SetText(std::wstring(5000, L'\u4E2D').c_str()); };
    const CPageWindow window = run.Show();

    const auto swatch = window.Hover("#swatch");
    ASSERT_TRUE(swatch);
    // A negative delta turns the wheel towards the user and scrolls down. The parameter is
    // unsigned, so -120 is passed as 4294967176.
    MoveMouse(*swatch, MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    EXPECT_TRUE(window.WaitUntilTrue("document.querySelector('main').scrollTop > 0"));

    // Without this, text left from an earlier copy could pass for the result.
    const CEmptyClipboard emptied;
    window.Evaluate("getSelection().selectAllChildren(link)");
    window.Press('C', VK_CONTROL);
    EXPECT_EQ(CopiedText(), L"A link");
}

TEST(HtmlInput, ACopyWaitsForAnotherProgramToLetGoOfTheClipboardAndOneThatNeverGetsItIsTraced)
{
    SetEnvironmentVariableW(L"TOCSIN_TRACE", L"4");
    // The host runs as a child process so that its traces can be read from its error output.
    const CChildProcess host(ProgramPath(L"sample_host.exe"));
    const CPageWindow window = CPageWindow::WaitFor("#link");
    const auto copyTheLink = [&] {
        window.Evaluate("getSelection().selectAllChildren(link)");
        window.Press('C', VK_CONTROL);
    };
    // Whether the host traces the text, after the first trace of `after` if one is given.
    const auto traced = [&](const std::string& text, const std::string& after = "") {
        return WaitUntil([&] {
            const std::string errors = host.Errors();
            // The search for the text begins at the first match of `after`, so the order of the
            // two traces is checked as well.
            const size_t start = errors.find(after);
            return start != std::string::npos && errors.find(text, start) != std::string::npos;
        });
    };
    const CEmptyClipboard emptied;

    // Let go once the engine has found the clipboard held, which may be before the keys are all in.
    const CClipboardHolder briefly;
    bool isSeenHeld = false;
    // Watches from a second thread, since the holder may have to let go while this one is still
    // sending keys. isSeenHeld is read only after the join.
    std::thread letGo([&] {
        isSeenHeld = traced("holds the clipboard, with the window");
        briefly.LetGo();
    });
    copyTheLink();
    letGo.join();
    EXPECT_TRUE(isSeenHeld);
    EXPECT_EQ(CopiedText(), L"A link");

    // Removes the first copy before the second holder takes the clipboard.
    CEmptyClipboard::Empty();
    const CClipboardHolder forGood;
    copyTheLink();
    EXPECT_TRUE(traced("A copy to the clipboard is lost",
                       "Process " + std::to_string(forGood.Id()) + " still holds the clipboard"));
}
