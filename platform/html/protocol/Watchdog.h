#pragma once

#include "PageSession.h"

// Gives up a page that has not answered for some seconds, which also ends every call that waits for it.
// It runs on `thread` until that is stopped.
HRESULT StartWatchdog(cf::CThread& thread, CPageSession& page);
