/*
 * Follows dialogs from creation to release and checks the order in which the document is called.
 * ModalRun runs a dialog on a thread of its own while the test acts on the window from outside;
 * other tests call DoModal or Create directly on the test's thread. The document's log is the main
 * evidence: a document that was given to a run ends with Detach, preceded by OnClosed if there was
 * a window.
 */
#include "sample/SampleDocument.h"

using testing::ElementsAre;

namespace
{
HWND NewOwner()
{
    return CreateWindowW(L"STATIC", L"Owner", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr, nullptr,
                         nullptr);
}

HWND HandleOf(const CSampleDocument& document)
{
    HWND window = nullptr;
    document.host->GetHwnd(&window);
    return window;
}
} // namespace

TEST(HtmlDialogLife, NothingPostedIsHandledAndNothingShownBeforeThePageIsFilled)
{
    ModalRun run;
    CSampleDocument& document = *run.document;
    // The comma expression sets the class name and returns 87, a positive HRESULT and thus a
    // success, so the run has to go on.
    document.onStyle = [](HtmlWindowStyle& style) { return wcscpy_s(style.className, L"CrvHTMLDialogOther"), 87; };
    document.onCreated = [&] {
        document.host->PostMessage(WM_APP, 1);
        // Asks for the window too early, once through the host and once directly from Windows.
        // Neither may show it before the page is filled, as onReady checks.
        document.host->ShowWindow(SW_SHOW);
        ShowWindow(HandleOf(document), SW_SHOW);
    };
    document.onReady = [&] {
        cf::CWaiter::Wait({}, 50);
        document.host->PostMessage(WM_APP, 2);
        SetTimer(HandleOf(document), 9, 1, nullptr);
        EXPECT_FALSE(IsWindowVisible(HandleOf(document)));
        document.page->SetBoolProperty("filled", true);
    };
    // Start is used here so that the test can watch the colours from the first moment the window
    // is visible.
    run.Start();

    std::set<COLORREF> seen;
    const CPageWindow window = CPageWindow::WaitFor();
    // insert returns the colour's place in the set whether it is new or not, so each look is
    // recorded and the wait ends at green. Red among them would mean that the page was seen
    // unfilled.
    EXPECT_TRUE(WaitUntil([&] { return *seen.insert(window.ColorAt("#swatch")).first == RGB(0, 255, 0); }))
        << testing::PrintToString(seen);
    EXPECT_FALSE(seen.contains(RGB(255, 0, 0)));
    EXPECT_EQ(FindWindowW(L"CrvHTMLDialogOther", nullptr), window.Handle());
    EXPECT_THAT(document.TakeLogAfter("timer 9"),
                ElementsAre("AdjustWindowStyle", "AttachHostWindow", "OnWindowCreated", "SetJsonEngine",
                            "SetPageDocument", "message 1", "message 2", "timer 9"));
}

TEST(HtmlDialogLife, ARunThatNeverShowsSaysWhyAndLetsGoOfItsDocument)
{
    const auto dialog = NewDialog();
    // Takes over the caller's reference, so that the Release at the end can tell whether the
    // dialog kept one: it returns 0 if not. The same dialog object serves all three runs.
    const auto expectRun = [&](Ref<CSampleDocument> document, HRESULT status, int result,
                               std::vector<std::string> log) {
        int actual = 0;
        EXPECT_EQ(dialog->DoModal(nullptr, document.Get(), &actual), status);
        EXPECT_EQ(actual, result);
        EXPECT_EQ(document->TakeLog(), log);
        EXPECT_EQ(document.Detach()->Release(), 0u);
    };
    const std::vector<std::string> withWindow = {"AdjustWindowStyle", "AttachHostWindow", "OnWindowCreated", "OnClosed",
                                                 "Detach"};

    auto document = MakeObject<CSampleDocument>();
    // Refused before there is a window, so the log has no OnClosed.
    document->onStyle = [](HtmlWindowStyle&) { return E_ACCESSDENIED; };
    expectRun(std::move(document), E_ACCESSDENIED, IDCANCEL, {"AdjustWindowStyle", "Detach"});

    document = MakeObject<CSampleDocument>();
    document->url = L"res://missing.htm";
    expectRun(std::move(document), HR_NOT_FOUND, IDCANCEL, withWindow);

    document = MakeObject<CSampleDocument>();
    // Captures a plain pointer. A Ref held by the document's own callback would keep the document
    // alive, and its count would not reach 0.
    document->onCreated = [self = document.Get()] { self->host->EndDialog(42); };
    expectRun(std::move(document), S_OK, 42, withWindow);
}

TEST(HtmlDialogLife, ClosingAsksTheDocumentUnlessTheUserMayNotAsk)
{
    ModalRun run;
    CSampleDocument& document = *run.document;
    // Atomic because the test's thread changes it while the dialog's thread reads it.
    std::atomic<HRESULT> verdict = S_FALSE;
    document.onClosing = [&](int& result) { return result = IDCLOSE, verdict.load(); };
    const CPageWindow window = run.Show();

    window.Press(VK_ESCAPE);
    EXPECT_THAT(document.TakeLogAfter("OnClosing"), ElementsAre("OnClosing"));

    // From here on Escape and the system menu's close must be ignored without asking the document.
    // The fence, first in the log below, shows that neither led to OnClosing.
    document.host->SetCloseRestricted(true);
    EXPECT_TRUE(window.WaitUntilShown("html[close-restricted]"));
    window.Press(VK_ESCAPE);
    SendMessageW(window.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    window.Evaluate("host.call('fence')");

    // Set before the page asks to close, or that request would be refused as well.
    verdict = S_OK;
    window.Evaluate("host.close()");
    ASSERT_TRUE(run.thread.Wait());
    EXPECT_THAT(document.TakeLog(), ElementsAre("fence", "OnClose", "OnClosing", "OnClosed", "Detach"));
    EXPECT_EQ(run.status, S_OK);
    EXPECT_EQ(run.result, IDCLOSE);
    EXPECT_FALSE(IsWindow(window.Handle()));
}

TEST(HtmlDialogLife, ASecondCloseWithdrawsTheQuestionOfTheFirstAndAsksAgain)
{
    ModalRun run;
    CSampleDocument& document = *run.document;
    int asked = 0;
    // The second close enters this handler again while the first call still waits for its answer.
    // The inner call agrees; the outer one finds its question withdrawn and refuses, yet the
    // dialog closes.
    document.onClosing = [&](int&) {
        if (++asked > 1)
            return S_OK;
        Record answer;
        EXPECT_EQ(document.page->CallScriptResult("alert.MakeCertain", Record(), true, answer), S_FALSE);
        return S_FALSE;
    };
    const CPageWindow window = run.Show();

    document.host->PostMessage(WM_CLOSE);
    // The second close must come while the question is open, or there would be nothing to
    // withdraw.
    ASSERT_TRUE(window.WaitUntilShown("#yes"));
    document.host->PostMessage(WM_CLOSE);
    ASSERT_TRUE(run.thread.Wait());
    EXPECT_THAT(document.TakeLog(), ElementsAre("OnClosing", "OnClosing", "OnClosed", "Detach"));
}

TEST(HtmlDialogLife, ModalRunsNestDisableTheirOwnersAndRestoreTheFocus)
{
    ModalRun run;
    const auto inner = MakeObject<CSampleDocument>();
    inner->onAction = [&](const std::string&) { inner->host->EndDialog(IDYES); };
    run.document->onAction = [&](const std::string&) {
        int result = 0;
        EXPECT_OK(NewDialog()->DoModal(HandleOf(*run.document), inner.Get(), &result));
        run.document->host->EndDialog(result);
        run.document->Note("handler returns");
    };

    HWND owner = nullptr;
    HWND field = nullptr;
    // A window belongs to the thread that creates it, and focus is kept per thread, so the owner
    // is made on the dialog's thread.
    run.thread.Run([&] {
        owner = NewOwner();
        field = CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, owner, nullptr, nullptr, nullptr);
        SetFocus(field);
    });
    // The owner given is a child control; its top-level window is the one that gets disabled.
    const CPageWindow outer = run.Show(field);
    EXPECT_FALSE(IsWindowEnabled(owner));
    // A dialog object that is already running must refuse a second window.
    EXPECT_HRESULT_FAILED(run.dialog->Create(nullptr, inner.Get(), nullptr));

    outer.Click("#ok");
    const CPageWindow nested = CPageWindow::WaitFor("body", {outer.Handle()});
    EXPECT_FALSE(IsWindowEnabled(outer.Handle()));
    nested.Click("#ok");

    ASSERT_TRUE(run.thread.Wait());
    EXPECT_EQ(run.result, IDYES);
    // The handler still runs to its end after EndDialog, and OnClosed comes only then.
    EXPECT_THAT(run.document->TakeLog(),
                ElementsAre("count 0 ok", "act 0 ok", "handler returns", "OnClosed", "Detach"));
    EXPECT_TRUE(IsWindowEnabled(owner));
    run.thread.Run([&] { EXPECT_EQ(GetFocus(), field); });
}

TEST(HtmlDialogLife, AQuitEndsAModalRunAndIsPassedOn)
{
    constexpr int EXIT_CODE = 7;
    const auto document = MakeObject<CSampleDocument>();
    document->onReady = [] { PostQuitMessage(EXIT_CODE); };

    int result = 0;
    EXPECT_OK(NewDialog()->DoModal(nullptr, document.Get(), &result));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_THAT(document->TakeLog(), testing::IsSupersetOf({"OnClosed", "Detach"}));

    MSG message = {};
    // The loop stops with WM_QUIT in `message`, or when the queue is empty, which the checks below
    // then report. The exit code 7 must have survived in wParam.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT)
        DispatchMessageW(&message);
    EXPECT_EQ(message.message, UINT{WM_QUIT});
    EXPECT_EQ(message.wParam, WPARAM{EXIT_CODE});
}

TEST(HtmlDialogLife, AModelessWindowOutlivesItsDialogObjectAndEndsWithItsOwner)
{
    const HWND owner = NewOwner();
    const auto document = MakeObject<CSampleDocument>();
    HWND handle = nullptr;
    // The dialog object is a temporary and is released at the end of this statement; the window
    // must work on without it.
    ASSERT_OK(NewDialog()->Create(owner, document.Get(), &handle));
    EXPECT_OK(document->host->SetWindowText(L"Modeless"));
    EXPECT_OK(document->host->SetWindowIcon(LoadIconW(nullptr, IDI_WARNING), HtmlIconSize::Both));
    EXPECT_OK(document->host->ShowWindow(SW_SHOWNOACTIVATE));

    const CPageWindow window = CPageWindow::WaitFor(handle);
    EXPECT_EQ(window.Title(), "Modeless");
    EXPECT_NE(SendMessageW(handle, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(GetActiveWindow(), handle);
    EXPECT_TRUE(IsWindowEnabled(owner));

    // Drops what creation has logged, leaving just the effects of the owner's end.
    document->TakeLog();
    // Windows destroys owned windows within this call, so the log can be checked without waiting.
    DestroyWindow(owner);
    EXPECT_THAT(document->TakeLog(), ElementsAre("OnClosed", "Detach"));
}
