/*
 * Works the engine's windows with real input and reads their pages through CPageInspector. WaitFor
 * polls until Attach has an inspector for a window, which also puts the counters of COUNT_INPUT
 * into the page. A click first needs a point from Aim, a key needs TakeKeyboard; Perform then
 * sends the input and polls the counters until the page has seen it, and clicks finally check what
 * they hit. Queries evaluate JavaScript and turn null, which is also what a page that has gone
 * gives, into an empty or false result. Copies of a window share its inspector.
 */
#include "PageWindow.h"

#include "PageInspector.h"
#include "host/desktop/PageWindows.h"
#include "host/desktop/Screenshot.h"

#include <crv/HtmlHostWindow.h>

using nlohmann::json;

namespace
{
// Counts the input that has reached the page, and notes whether the last of it hit the element last aimed at.
constexpr const char* COUNT_INPUT = R"(
    if (!window.seenInput) {
        window.seenInput = {pointerup: 0, keyup: 0};
        for (const type of Object.keys(seenInput))
            addEventListener(type, ({target, clientX, clientY}) => {
                ++seenInput[type];
                seenInput.onAim = window.aimedAt ? aimedAt.contains(target) : null;
                seenInput.hit = `${target.localName}${target.id ? '#' + target.id : ''} at ${clientX}, ${clientY}`;
            }, {capture: true});
    })";

// The client point at which a click would hit the element, or null while it moves or is hidden or covered, or while
// the page loads: the engine and the page listen for input only from then on.
constexpr const char* AIM = R"((async (element, width, height) => {
    const fits = (pixels, size) => Math.abs(pixels - size * devicePixelRatio) < 2;
    const body = getComputedStyle(document.body);
    if (document.readyState !== 'complete' || !element || !fits(width, parseFloat(body.width)) || !fits(height, parseFloat(body.height)))
        return null;
    element.scrollIntoView({block: 'nearest', behavior: 'instant'});
    const before = JSON.stringify(element.getBoundingClientRect());
    await new Promise(drawn => requestAnimationFrame(() => requestAnimationFrame(drawn)));
    const moving = document.getAnimations().some(({playState, effect}) => playState === 'running' &&
        effect.target?.contains(element) && effect.getComputedTiming().endTime < 2000);
    const box = element.getClientRects()[0];
    if (!box || moving || before !== JSON.stringify(element.getBoundingClientRect()))
        return null;
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    if (!element.contains(document.elementFromPoint(x, y)))
        return null;
    window.aimedAt = element;
    return [x, y].map(at => at * devicePixelRatio);
}))";

// Endless animations have an infinite end time and are left out, as waiting for them would never
// finish. allSettled also accepts an animation that is cancelled meanwhile, and the last frame
// lets the final state be drawn.
constexpr const char* BRIEF_ANIMATIONS_END = R"(Promise.allSettled(document.getAnimations()
    .filter(({playState, effect}) => playState === 'running' && effect.getComputedTiming().endTime < 2000)
    .map(({finished}) => finished)).then(() => new Promise(requestAnimationFrame)))";

std::string Element(const std::string& selector)
{
    // Dumping the selector as JSON quotes and escapes it, so that quotes within it cannot end the
    // JavaScript string.
    return "document.querySelector(" + json(selector).dump() + ")";
}

// Each event names its point. Under Wine the window's own process turns the display's report of where the pointer
// was, such as where it stood when the window appeared under it, into a move of its own when it gets to it: between a
// move and a press without a point, that would put the press there.
INPUT MouseAt(POINT point, DWORD action = 0, DWORD data = 0)
{
    constexpr int RANGE = 0x10000;
    // Absolute input divides the screen into 65536 steps each way. Half a pixel is added to aim at
    // the pixel's middle, so that rounding cannot land on its neighbour: pixel 100 of 1920 gives
    // 3430, which is 100.49 pixels.
    const auto scaled = [](LONG pixel, int metric) { return (pixel * RANGE + RANGE / 2) / GetSystemMetrics(metric); };
    return {.type = INPUT_MOUSE,
            .mi = {.dx = scaled(point.x, SM_CXSCREEN),
                   .dy = scaled(point.y, SM_CYSCREEN),
                   .mouseData = data,
                   .dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | action}};
}

INPUT Key(WORD key, DWORD flags = 0)
{
    return {.type = INPUT_KEYBOARD, .ki = {.wVk = key, .dwFlags = flags}};
}

INPUT Character(wchar_t character, DWORD flags = 0)
{
    // With KEYEVENTF_UNICODE the character travels in the scan code and the virtual key stays 0,
    // so the keyboard layout does not matter.
    return {.type = INPUT_KEYBOARD, .ki = {.wScan = character, .dwFlags = KEYEVENTF_UNICODE | flags}};
}

// Two clicks in quick succession would be a double click if they fell on the same spot.
POINT BesideLastClick(POINT point)
{
    constexpr LONG STEP = 2;
    static LONG lastX = 0;
    // Repeated clicks at one point alternate between its two sides: for x = 100 they go to 102,
    // 98, 102, each 4 pixels from the last. The position is shared by all windows, as the pointer
    // is.
    lastX = point.x + (lastX > point.x ? -STEP : STEP);
    return {lastX, point.y};
}
} // namespace

// Returns once the input is queued; unlike Perform it does not wait for a page to see it.
void MoveMouse(POINT point, DWORD action, DWORD data)
{
    INPUT move = MouseAt(point, action, data);
    SendInput(1, &move, sizeof move);
}

std::vector<HWND> CPageWindow::Visible()
{
    return VisiblePageWindows();
}

CPageWindow CPageWindow::WaitFor(const std::string& selector, std::initializer_list<HWND> except)
{
    // Kept between polls, so that a window keeps its inspector and counters instead of connecting
    // anew each time.
    std::map<HWND, CPageWindow> candidates;
    CPageWindow found;
    const auto matches = [&](HWND window) {
        if (std::ranges::count(except, window) != 0 || !candidates[window].Attach(window))
            return false;
        // Set only on a match, so after a timeout the caller gets an empty window, which tests as
        // false.
        return candidates[window].Count(selector) != 0 && (found = candidates[window]);
    };
    EXPECT_TRUE(WaitUntil([&] { return std::ranges::any_of(Visible(), matches); })) << "No window has " << selector;
    return found;
}

CPageWindow CPageWindow::WaitFor(HWND window)
{
    CPageWindow found;
    // Also stops when the window is destroyed, rather than waiting out the time limit; the check
    // below then fails.
    std::ignore = WaitUntil([&] { return !IsWindow(window) || (IsWindowVisible(window) && found.Attach(window)); });
    EXPECT_TRUE(found) << "The window did not appear";
    return found;
}

bool CPageWindow::Attach(HWND window)
{
    m_hWnd = window;
    // Connects and installs the counters once; later calls keep the inspector that is there.
    if (!m_spInspector && (m_spInspector = CPageInspector::Attach(window)))
        Evaluate(COUNT_INPUT);
    return m_spInspector != nullptr;
}

RECT CPageWindow::Rect() const
{
    RECT rect = {};
    GetWindowRect(m_hWnd, &rect);
    return rect;
}

std::string CPageWindow::Title() const
{
    wchar_t title[1024] = {};
    // Reads the title without sending the window a message, so a thread that is busy cannot block
    // the test.
    InternalGetWindowText(m_hWnd, title, std::size(title));
    return ToUtf8(title);
}

void CPageWindow::Click(const std::string& selector) const
{
    if (const auto point = Aim(selector))
    {
        const POINT at = BesideLastClick(*point);
        Perform({MouseAt(at, MOUSEEVENTF_LEFTDOWN), MouseAt(at, MOUSEEVENTF_LEFTUP)}, "pointerup", 1);
        ExpectOnAim(selector);
    }
}

void CPageWindow::DoubleClick(const std::string& selector) const
{
    if (const auto point = Aim(selector))
    {
        const POINT at = BesideLastClick(*point);
        const INPUT down = MouseAt(at, MOUSEEVENTF_LEFTDOWN);
        const INPUT up = MouseAt(at, MOUSEEVENTF_LEFTUP);
        // Sent in one batch, so that no other input comes between the clicks and they stay within
        // the double-click time.
        Perform({down, up, down, up}, "pointerup", 2);
        ExpectOnAim(selector);
    }
}

std::optional<POINT> CPageWindow::Hover(const std::string& selector) const
{
    const auto point = Aim(selector);
    if (point)
        MoveMouse(*point);
    return point;
}

void CPageWindow::Press(WORD key, WORD modifier) const
{
    TakeKeyboard();
    if (modifier == 0)
        Perform({Key(key), Key(key, KEYEVENTF_KEYUP)}, "keyup", 1);
    else
        Perform({Key(modifier), Key(key), Key(key, KEYEVENTF_KEYUP), Key(modifier, KEYEVENTF_KEYUP)}, "keyup", 1);
}

void CPageWindow::Type(std::wstring_view text) const
{
    TakeKeyboard();
    // Each character is awaited before the next is sent. If one opens another window, the rest
    // still go to whatever has the keyboard.
    for (const wchar_t character : text)
        Perform({Character(character), Character(character, KEYEVENTF_KEYUP)}, "keyup", 1);
}

std::string CPageWindow::Text(const std::string& selector) const
{
    const json text = IsShown(selector)
                          ? Evaluate("(e => (e?.innerText ?? e?.textContent)?.trim())(" + Element(selector) + ")")
                          : json();
    return text.is_string() ? text.get<std::string>() : "";
}

std::optional<std::string> CPageWindow::Attribute(const std::string& selector, const std::string& name) const
{
    // A missing element and a missing attribute both come back as null, and so as nothing; an
    // attribute that is present but empty gives an empty string.
    const json value = Evaluate(Element(selector) + "?.getAttribute(" + json(name).dump() + ")");
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

bool CPageWindow::IsShown(const std::string& selector) const
{
    return Evaluate(Element(selector) + "?.checkVisibility({visibilityProperty: true})") == true;
}

int CPageWindow::Count(const std::string& selector) const
{
    const json count = Evaluate("document.querySelectorAll(" + json(selector).dump() + ").length");
    return count.is_number() ? count.get<int>() : 0;
}

json CPageWindow::Evaluate(const std::string& expression) const
{
    return m_spInspector ? m_spInspector->Evaluate(expression).value_or(json()) : json();
}

void CPageWindow::CrashPage() const
{
    ASSERT_TRUE(m_spInspector);
    m_spInspector->Crash();
}

bool CPageWindow::WaitUntilShown(const std::string& selector) const
{
    return WaitWhileOpen([&] { return IsShown(selector); });
}

bool CPageWindow::WaitForText(const std::string& selector, std::string_view part) const
{
    // An empty part is found at once, even when the element is missing, because Text is then empty
    // too.
    return WaitWhileOpen([&] { return Text(selector).find(part) != std::string::npos; });
}

bool CPageWindow::WaitUntilTrue(const std::string& expression) const
{
    // Boolean turns any truthy value, such as an element or a count of 3, into the true that is
    // compared here.
    return WaitWhileOpen([&] { return Evaluate("Boolean(" + expression + ")") == true; });
}

bool CPageWindow::WaitUntilClosed() const
{
    return WaitUntil([&] { return !IsWindow(m_hWnd); });
}

COLORREF CPageWindow::ColorAt(const std::string& selector) const
{
    const auto point = Aim(selector);
    // Captures the single pixel at the aimed point. CLR_INVALID stands for an element that could
    // not be reached.
    return point ? CScreenshot({point->x, point->y, point->x + 1, point->y + 1}).FirstPixel() : CLR_INVALID;
}

void CPageWindow::SaveScreenshot(const wchar_t* name) const
{
    Raise();
    Evaluate(BRIEF_ANIMATIONS_END);
    EXPECT_OK(CScreenshot::WhenAtRest(m_hWnd).Save(ProgramPath(Formatted(LR"(..\screenshots\%s.png)", name))));
}

bool CPageWindow::WaitWhileOpen(const std::function<bool()>& condition) const
{
    bool held = false;
    // Stops early when the window goes, since the condition could no longer come true; held tells
    // the two endings apart.
    return WaitUntil([&] { return (held = condition()) || !IsWindow(m_hWnd); }) && held;
}

std::optional<POINT> CPageWindow::Aim(const std::string& selector) const
{
    POINT point = {};
    const bool found = WaitWhileOpen([&] {
        // The script in the page waits for two frames, in which the window may move. The
        // rectangles before and after must agree, or the point would be out of date on the screen.
        RECT client = {}, before = {}, after = {};
        GetClientRect(m_hWnd, &client);
        GetWindowRect(m_hWnd, &before);
        // The client size lets the script hold back until the page has been laid out for the
        // window's present size.
        const json at = Evaluate(std::string(AIM) + "(" + Element(selector) + "," + std::to_string(client.right) + "," +
                                 std::to_string(client.bottom) + ")");
        GetWindowRect(m_hWnd, &after);
        if (!at.is_array() || !IsWindowEnabled(m_hWnd) || !EqualRect(&before, &after))
            return false;

        point = {at[0], at[1]};
        ClientToScreen(m_hWnd, &point);
        // If another window covers the point, this one is raised and the next poll starts over
        // with a new aim, as raising takes effect later.
        return WindowFromPoint(point) == m_hWnd || (Raise(), false);
    });
    EXPECT_TRUE(found) << "The pointer cannot reach " << selector;
    return found ? std::optional(point) : std::nullopt;
}

void CPageWindow::Perform(std::vector<INPUT> inputs, const char* lastEvent, int times) const
{
    const std::string counter = std::string("seenInput.") + lastEvent;
    // Read before sending, because the counters run on for the life of the page: with 3 seen and 2
    // expected, the wait ends at 5.
    const json before = Evaluate(counter);
    ASSERT_TRUE(before.is_number()) << "The page has gone";
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));

    // A key that opens a modal window comes up in that window.
    const auto seen = [&] {
        const json now = Evaluate(counter);
        // Input may also close the page, or open a modal window that disables this one; the count
        // may then never be reached, and that is no failure.
        return !now.is_number() || now >= before.get<int>() + times || !IsWindowEnabled(m_hWnd) ||
               (inputs[0].type == INPUT_KEYBOARD && GetForegroundWindow() != m_hWnd);
    };
    EXPECT_TRUE(WaitUntil(seen)) << "The input did not reach the page";
}

// A page that moved between the aim and the click has had it somewhere else; one that went cannot say.
void CPageWindow::ExpectOnAim(const std::string& selector) const
{
    // Only a definite false fails. Null, from a page that has gone, passes.
    EXPECT_NE(Evaluate("seenInput.onAim"), false)
        << "The click meant for " << selector << " hit beside it: " << Evaluate("seenInput.hit").dump();
}

void CPageWindow::TakeKeyboard() const
{
    EXPECT_TRUE(WaitWhileOpen([&] {
        // The engine and the page listen for keys once it has loaded.
        if (Evaluate("document.readyState") != "complete")
            return false;
        GUITHREADINFO thread = {.cbSize = sizeof thread};
        GetGUIThreadInfo(GetWindowThreadProcessId(m_hWnd, nullptr), &thread);
        // Asking for the foreground does not count as having it: the lambda returns false and the
        // next poll looks again, at the keyboard focus as well.
        return (GetForegroundWindow() == m_hWnd && thread.hwndFocus == m_hWnd) || (SetForegroundWindow(m_hWnd), false);
    })) << "The window does not take the keyboard";
}

void CPageWindow::Raise() const
{
    // Raised without activation, so the keyboard stays where it is, and asynchronously, so that a
    // busy window thread does not hold up the test.
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}
