#pragma once

#include "module/Markup.h"

#include <cf/Properties.h>

// Stands for a path that the user may not read.
inline constexpr const wchar_t* NO_ACCESS = L"NO ACCESS";

// The folder keeps its last backslash.
struct PathPieces
{
    CStringW folder;
    CStringW fileName;
};

// Nothing for an empty path.
std::optional<PathPieces> SplitPath(const CStringW& path);

// The file's name with its extension. With `store`, one that is not empty becomes CARDPROP_DISPLAYNAME too.
CStringW GetFileDisplayName(const CProperties& card, const CStringW& path, bool store);

CStringW WithoutQuotes(CStringW name);

Markup FormatPathWithBoldName(const CStringW& path);
