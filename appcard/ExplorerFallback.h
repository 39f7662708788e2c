#pragma once

#include <atlstr.h>

#include <optional>

struct ExplorerCommand
{
    CStringW program;
    CStringW parameters;
    CStringW workingFolder;
};

// The file is a suspect, so nothing is looked up near it. Nothing for a path that could break out of its quotes.
std::optional<ExplorerCommand> MakeExplorerCommand(const CStringW& path);

// Starts the system's Explorer with the file selected, if its folder exists.
HRESULT SelectInExplorer(const CStringW& path);
