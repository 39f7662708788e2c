#include <cf/Handle.h>

#include <cstdio>

// Holds the clipboard with a window of its own, as a clipboard manager or a history service does. It prints "held" once
// it holds it, and lets it go when the event that its argument names is set.
int main(int count, char** arguments)
{
    const UniqueHandle letGo(count == 2 ? OpenEventA(SYNCHRONIZE, FALSE, arguments[1]) : nullptr);
    const HWND window = CreateWindowExW(0, L"Static", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!letGo || !window)
        return 1;

    // A test may still be reading what the clipboard held before.
    while (!OpenClipboard(window))
        Sleep(1);
    puts("held");
    fflush(stdout);
    WaitForSingleObject(letGo.Get(), INFINITE);
    CloseClipboard();
}
