#pragma once

#include <cf/Thread.h>

// The wParam of RWM_LOCATEFILE.
enum class LocateFailure : WPARAM
{
    NoShellItem = 1,
    FolderNotOpened = 3,
};

// Has the shell open the file's folder with the file selected.
std::optional<LocateFailure> ShowInFolder(const CStringW& path);

// Does that on a thread of its own, in an apartment of its own, and posts RWM_LOCATEFILE to the owner when it fails.
// The destructor waits for the thread, answering the messages sent to the waiting window meanwhile.
class LocateFileThread
{
public:
    HRESULT Start(const CStringW& path, HWND owner);

private:
    cf::CThread m_thread;
};
