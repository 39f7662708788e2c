#pragma once

#include <atlstr.h>

#include <optional>

// An installation that keeps apart from others, with a framework folder and settings of its own.
// Nothing here may call cfLib.dll, which it serves to find.
struct Isolation
{
    CStringW silo;
    CStringW hive; // under HKEY_LOCAL_MACHINE
    DWORD viewFlag = 0;
};

// From the nearest "paddock.ini" beside or above a module; nothing when there is none or it is not valid.
std::optional<Isolation> ReadIsolation(const CStringW& modulePath);

// The path of the silo's own cfLib.dll.
std::optional<CStringW> LocateFrameworkLibrary(const Isolation& isolation);
