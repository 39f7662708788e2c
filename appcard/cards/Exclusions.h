#pragma once

#include <pxw/Exclusions.h>

// The programs that raise no performance alerts. Paths ignore case, and the list is read afresh each time.

HRESULT IsExcluded(IExclusionStore* store, const CStringW& path, bool& excluded);

// Puts the file on the list or takes it off, and answers its new state. A failure stores nothing.
HRESULT SwitchExclusion(IExclusionStore* store, const CStringW& path, bool& excluded);
