#pragma once

#include <windows.h>

#include <span>

// Reads an INI file in the ANSI code page or in UTF-16, without the framework. Lines end with CR LF. Names ignore
// case, and where no section or key has exactly the name asked for, the first that begins with it serves.
//
// Answers the number of characters placed in `out`, which is always terminated. Any problem with the file, and a
// missing or empty value, gives the fallback. A null key lists the section: "name=value" texts, each with its NUL,
// and one more NUL at the end.
DWORD ReadIniString(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, std::span<wchar_t> out,
                    const wchar_t* filePath) noexcept;
