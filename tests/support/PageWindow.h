#pragma once

#include "TestSupport.h"

#include <nlohmann/json.hpp>

class CPageInspector;

// Works a window of the HTML engine as a user would: real mouse and keyboard input, real screenshots. The window
// may belong to any thread of this process or of a process that it started. Selectors are CSS and texts UTF-8.
// An action that cannot be carried out fails the test; it returns when the page has seen it, which is before
// the document has, so wait for the effect.
class CPageWindow
{
public:
    // Waits for a visible window, other than the excepted ones, whose page has a match for the selector.
    static CPageWindow WaitFor(const std::string& selector = "body", std::initializer_list<HWND> except = {});

    // Waits for this window to be visible.
    static CPageWindow WaitFor(HWND window);

    // The engine's visible windows, of all processes, topmost first.
    static std::vector<HWND> Visible();

    HWND Handle() const { return m_hWnd; }
    explicit operator bool() const { return m_spInspector != nullptr; }
    RECT Rect() const;
    std::string Title() const;

    // These wait until the element is on screen, at rest and not covered; they scroll to it if need be. Hover tells
    // where the pointer went.
    void Click(const std::string& selector) const;
    void DoubleClick(const std::string& selector) const;
    std::optional<POINT> Hover(const std::string& selector) const;

    // Virtual keys; the modifier, such as VK_SHIFT, is held meanwhile.
    void Press(WORD key, WORD modifier = 0) const;
    void Type(std::wstring_view text) const;

    // Of the first match: its text as it is rendered, trimmed. Empty when it is hidden or missing.
    std::string Text(const std::string& selector = "body") const;
    std::optional<std::string> Attribute(const std::string& selector, const std::string& name) const;

    // Whether the first match is rendered; the part of the page that is scrolled away counts.
    bool IsShown(const std::string& selector) const;
    int Count(const std::string& selector) const;

    // The value of a JavaScript expression or of its promise; null when the page has gone.
    nlohmann::json Evaluate(const std::string& expression) const;

    // Ends the page's renderer as a crash would. The engine then ends the window without asking it to close.
    void CrashPage() const;

    [[nodiscard]] bool WaitUntilShown(const std::string& selector) const;
    [[nodiscard]] bool WaitForText(const std::string& selector, std::string_view part) const;
    [[nodiscard]] bool WaitUntilTrue(const std::string& expression) const;
    [[nodiscard]] bool WaitUntilClosed() const;

    // What the screen shows at the middle of the element.
    COLORREF ColorAt(const std::string& selector) const;

    // Writes screenshots/NAME.png in the build folder, once the window has come to rest.
    void SaveScreenshot(const wchar_t* name) const;

private:
    bool Attach(HWND window);
    bool WaitWhileOpen(const std::function<bool()>& condition) const;
    std::optional<POINT> Aim(const std::string& selector) const;
    void Perform(std::vector<INPUT> inputs, const char* lastEvent, int times) const;
    void ExpectOnAim(const std::string& selector) const;
    void TakeKeyboard() const;
    void Raise() const;

    HWND m_hWnd = nullptr;
    std::shared_ptr<CPageInspector> m_spInspector;
};

// To a point of the screen, with real input, and there the action if one is given, such as MOUSEEVENTF_LEFTDOWN or
// MOUSEEVENTF_WHEEL with its data. Where the pointer was may still come in as a move after this one, so an action
// needs its point here rather than at wherever the pointer is by then.
void MoveMouse(POINT point, DWORD action = 0, DWORD data = 0);
