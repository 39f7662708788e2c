/*
 * Checks where the dialog's window stands and how large it is, first by arithmetic on PlaceResized
 * alone and then on real windows. The window tests change the page's content through the sample
 * document and poll the window's rectangle, because the window follows its content with a delay.
 * Others drag the window with mouse input or run the sample host as a process of its own, whose
 * display scale is set before it starts.
 */
#include "platform/html/window/Placement.h"
#include "sample/SampleDocument.h"
#include "tests/support/ChildProcess.h"

namespace
{
// RECT has no comparison of its own, while arrays compare by value and print their elements when a
// check fails.
std::array<LONG, 4> Edges(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Makes the page taller and waits for the window to follow.
RECT Grow(const ModalRun& run, const CPageWindow& window, int lines)
{
    // Measured before the markup goes in, or a quick resize could be missed. A window that already
    // fills the work area cannot grow and would fail the wait.
    const LONG before = SizeOf(window.Rect()).cy;
    std::string markup;
    while (lines-- > 0)
        markup += "<p>A line</p>";
    run.document->Element("area")->AppendHtml(markup.data(), markup.size());
    EXPECT_TRUE(WaitUntil([&] { return SizeOf(window.Rect()).cy > before; }));
    return window.Rect();
}
} // namespace

TEST(HtmlWindowSize, AResizedWindowKeepsItsAnchorInsideTheWorkArea)
{
    // The negative left edge stands for a monitor to the left of the primary one. Each window goes
    // from 100 by 100 to 200 by 300. In the first case the centre (-550, 350) stays, giving -650
    // to -450 and 200 to 500. In the third the kept corner would put the right edge at 50 and the
    // bottom at 950, so the window moves back by 50 and 150.
    constexpr RECT WORK_AREA = {-1000, 40, 0, 800};
    const std::tuple<RECT, Anchor, RECT> CASES[] = {
        {{-600, 300, -500, 400}, Anchor::Centre, {-650, 200, -450, 500}},
        {{-600, 300, -500, 400}, Anchor::TopLeft, {-600, 300, -400, 600}},
        {{-150, 650, -50, 750}, Anchor::TopLeft, {-200, 500, 0, 800}},
        {{-150, 650, -50, 750}, Anchor::NearestCorner, {-250, 450, -50, 750}},
        {{-990, 50, -890, 150}, Anchor::NearestCorner, {-990, 50, -790, 350}},
        {{-990, 50, -890, 150}, Anchor::Centre, {-1000, 40, -800, 340}},
    };
    for (const auto& [window, anchor, expected] : CASES)
        EXPECT_EQ(Edges(PlaceResized(window, {200, 300}, WORK_AREA, anchor)), Edges(expected));
}

TEST(HtmlWindowSize, OpensCentredFollowsItsContentAndKeepsItsButtonsOnScreen)
{
    ModalRun run;
    const CPageWindow window = run.Show();
    const RECT workArea = WorkAreaOf(nullptr);
    const RECT opened = window.Rect();
    EXPECT_EQ(SizeOf(opened).cx, 401);
    // Equal gaps above and below mean centred, with 2 pixels left for rounding.
    EXPECT_NEAR(opened.top - workArea.top, workArea.bottom - opened.bottom, 2);

    // A little growth goes downwards from a fixed top edge. Only when 500 lines outgrow the screen
    // does the window take the whole height, and the button must still be inside it.
    EXPECT_EQ(Grow(run, window, 2).top, opened.top);
    const RECT full = Grow(run, window, 500);
    EXPECT_EQ(full.top, workArea.top);
    EXPECT_EQ(full.bottom, workArea.bottom);
    EXPECT_EQ(window.Evaluate("ok.getBoundingClientRect().bottom < innerHeight"), true);

    run.document->Element("area")->SetContent(L"");
    EXPECT_TRUE(WaitUntil([&] { return SizeOf(window.Rect()).cy == SizeOf(opened).cy; }));
}

TEST(HtmlWindowSize, ALayeredWindowThatItsDocumentPlacedKeepsItsCorner)
{
    const RECT workArea = WorkAreaOf(nullptr);
    ModalRun run;
    run.document->onStyle = [](HtmlWindowStyle& style) { return style.extendedStyle |= WS_EX_LAYERED, S_OK; };
    // Places the window 30 pixels from the right and bottom edges of the work area. That corner is
    // the nearest one, so later growth has to go up and leave both distances as they are.
    run.document->onCreated = [&] {
        int width = 0;
        int height = 0;
        run.document->host->GetWidth(&width);
        run.document->host->GetHeight(&height);
        run.document->host->SetWindowPos(HWND_TOPMOST, workArea.right - width - 30, workArea.bottom - height - 30,
                                         width, height, SWP_NOACTIVATE);
    };
    const CPageWindow window = run.Show();

    const RECT grown = Grow(run, window, 3);
    EXPECT_EQ(grown.right, workArea.right - 30);
    EXPECT_EQ(grown.bottom, workArea.bottom - 30);
    EXPECT_TRUE(WaitUntil([&] { return window.ColorAt("#swatch") == RGB(255, 0, 0); }));
    window.Click("#ok");
    run.document->TakeLogAfter("act 0 ok");
}

TEST(HtmlWindowSize, TheHeaderDragsTheWindow)
{
    ModalRun run;
    const CPageWindow window = run.Show();
    const RECT start = window.Rect();
    const auto pointer = window.Hover("header");
    ASSERT_TRUE(pointer);

    MoveMouse(*pointer, MOUSEEVENTF_LEFTDOWN);
    POINT to = {};
    int wobble = 0;
    EXPECT_TRUE(WaitUntil([&] {
        // Flipping the lowest bit shifts the pointer by one pixel at each poll, so every call is a
        // real movement. The wait therefore looks at the top edge only, and the left edge is
        // allowed to be 1 off.
        MoveMouse(to = {pointer->x - 100 + (wobble ^= 1), pointer->y + 50});
        return window.Rect().top == start.top + 50;
    }));
    MoveMouse(to, MOUSEEVENTF_LEFTUP);
    EXPECT_NEAR(window.Rect().left, start.left - 100, 1);
}

TEST(HtmlWindowSize, IsDrawnAndClickedAtTheScaleOfTheDisplay)
{
    constexpr const wchar_t* DESKTOP_KEY = LR"(Control Panel\Desktop)";
    constexpr DWORD DPI = 144;
    // 144 dpi is 150 percent of the usual 96. The value has to be set before the host starts, and
    // the expected width is 401 * 1.5 = 601.5.
    RegSetKeyValueW(HKEY_CURRENT_USER, DESKTOP_KEY, L"LogPixels", REG_DWORD, &DPI, sizeof DPI);
    const ScopeExit restore([] { RegDeleteKeyValueW(HKEY_CURRENT_USER, DESKTOP_KEY, L"LogPixels"); });

    const CChildProcess host(ProgramPath(L"sample_host.exe"));
    const CPageWindow window = CPageWindow::WaitFor("#cancel");
    EXPECT_EQ(window.Evaluate("devicePixelRatio"), 1.5);
    EXPECT_NEAR(SizeOf(window.Rect()).cx, 602, 1);
    window.SaveScreenshot(L"engine-sample-150");

    window.Click("#cancel");
    EXPECT_EQ(host.Wait(), DWORD{EXIT_SUCCESS});
    // The host prints the id of the pressed control and then ends its dialog, so this proves that
    // the click landed on the right button at this scale.
    EXPECT_EQ(host.Output(), "cancel\n");
}
