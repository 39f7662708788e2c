#pragma once

// Whether every import of cfLib.dll was resolved while this library loaded. Without them no object can work.
bool IsFrameworkLibraryLoaded() noexcept;
