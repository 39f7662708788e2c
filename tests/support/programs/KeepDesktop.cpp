#include <cf/Handle.h>

// Keeps a Wine prefix's server and desktop alive between tests. Creates the file named by its argument once they run.
int main(int count, char** arguments)
{
    GetDesktopWindow();
    if (count != 2 || !UniqueHandle(CreateFileA(arguments[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)))
        return 1;
    Sleep(INFINITE);
}
