/*
 * Splits paths into folder and file name and prepares the name for display, as plain text or as
 * markup.
 */
#include "details/FileNames.h"

#include "strings/ReputationStrings.h"
#include "tocsin/CardProperties.h"

#include <cf/Paths.h>

std::optional<PathPieces> SplitPath(const CStringW& path)
{
    cf::CPathParts parts;
    if (!parts.Set(path))
        return std::nullopt;
    return PathPieces{parts.GetDirectory(), parts.GetFileName()};
}

CStringW GetFileDisplayName(const CProperties& card, const CStringW& path, bool store)
{
    // A path that cannot be split yields empty pieces and so an empty name, which leaves the
    // card's stored name untouched.
    const CStringW name = SplitPath(path).value_or(PathPieces{}).fileName;
    if (store && !name.IsEmpty())
        card.Set(CARDPROP_DISPLAYNAME, name);
    return name;
}

CStringW WithoutQuotes(CStringW name)
{
    name.Replace(L"\"", L"");
    return name;
}

Markup FormatPathWithBoldName(const CStringW& path)
{
    const auto pieces = SplitPath(path);
    if (!pieces)
        return Markup::FromText(path);
    // Only the bold tags are loaded as markup; folder and name go in as text. For C:\Data\a.exe,
    // just "a.exe" stands between the tags.
    return Markup::FromText(pieces->folder) + Markup::Load(IDS_BOLD_BEGIN) + Markup::FromText(pieces->fileName) +
           Markup::Load(IDS_BOLD_END);
}
