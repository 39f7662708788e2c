#pragma once

#include <cf/Thread.h>

// Has the shell show a file in its folder, and posts RWM_LOCATEFILE to the owner when that fails.
// The destructor waits for the thread.
class LocateFileThread
{
public:
    HRESULT Start(const CStringW& path, HWND owner);

private:
    cf::CThread m_thread;
};
