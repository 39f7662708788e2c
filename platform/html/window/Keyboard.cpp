#include "Keyboard.h"

#include <cf/Text.h>

namespace
{
struct NamedKey
{
    WPARAM key;
    const char* name;
};

constexpr NamedKey NAMED_KEYS[] = {
    {VK_RETURN, "Enter"},   {VK_ESCAPE, "Escape"},
    {VK_TAB, "Tab"},        {VK_BACK, "Backspace"},
    {VK_DELETE, "Delete"},  {VK_INSERT, "Insert"},
    {VK_HOME, "Home"},      {VK_END, "End"},
    {VK_PRIOR, "PageUp"},   {VK_NEXT, "PageDown"},
    {VK_UP, "ArrowUp"},     {VK_DOWN, "ArrowDown"},
    {VK_LEFT, "ArrowLeft"}, {VK_RIGHT, "ArrowRight"},
    {VK_SHIFT, "Shift"},    {VK_CONTROL, "Control"},
    {VK_F1, "F1"},          {VK_F4, "F4"},
};

struct Modifier
{
    int key;
    int bit;
};

constexpr Modifier MODIFIERS[] = {{VK_MENU, 1}, {VK_CONTROL, 2}, {VK_SHIFT, 8}};

std::string KeyName(WPARAM key)
{
    if (const auto named = std::ranges::find(NAMED_KEYS, key, &NamedKey::key); named != std::end(NAMED_KEYS))
        return named->name;

    const wchar_t character = LOWORD(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR));
    return character >= L' ' ? ToUtf8(CStringW(&character, 1).MakeLower()) : "Unidentified";
}

// A key that is still held from the previous window, or held down too long, must answer nothing.
// These three have the same number as a key and as a character.
bool IsRepeatedAnswer(WPARAM key, LPARAM details) noexcept
{
    return (HIWORD(details) & KF_REPEAT) && (key == VK_RETURN || key == VK_SPACE || key == VK_ESCAPE);
}

void SendKey(CPageSession& page, const char* type, WPARAM key)
{
    page.Send("Input.dispatchKeyEvent",
              {{"type", type}, {"windowsVirtualKeyCode", key}, {"key", KeyName(key)}, {"modifiers", InputModifiers()}});
}
} // namespace

int InputModifiers() noexcept
{
    int bits = 0;
    for (const Modifier& modifier : MODIFIERS)
        bits |= GetKeyState(modifier.key) < 0 ? modifier.bit : 0;
    return bits;
}

bool CKeyboard::OnMessage(CPageSession& page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_KEYDOWN:
        if (!IsRepeatedAnswer(wParam, lParam))
            SendKey(page, "rawKeyDown", wParam);
        return true;
    case WM_KEYUP:
        SendKey(page, "keyUp", wParam);
        return true;
    case WM_CHAR:
        if (!IsRepeatedAnswer(wParam, lParam))
            OnCharacter(page, static_cast<wchar_t>(wParam));
        return true;
    default:
        return false;
    }
}

void CKeyboard::OnCharacter(CPageSession& page, wchar_t unit)
{
    const wchar_t high = std::exchange(m_cHighSurrogate, IS_HIGH_SURROGATE(unit) ? unit : 0);
    if (IS_HIGH_SURROGATE(unit) || (unit < L' ' && unit != L'\r'))
        return;

    const std::wstring text = high ? std::wstring{high, unit} : std::wstring{unit};
    page.Send("Input.dispatchKeyEvent", {{"type", "char"}, {"text", ToUtf8(std::wstring_view(text))}});
}
