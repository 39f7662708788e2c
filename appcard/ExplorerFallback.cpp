/*
 * Opens Explorer with a given file selected. SelectInExplorer checks the folder, has
 * MakeExplorerCommand build the command from the system's Windows folder, and launches it.
 */
#include "appcard/ExplorerFallback.h"

#include "appcard/FileInspector.h"

#include <cf/Text.h>

#include <shellapi.h>

namespace
{
bool IsFolder(const CStringW& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it must be ruled
    // out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
} // namespace

std::optional<ExplorerCommand> MakeExplorerCommand(const CStringW& path)
{
    wchar_t windows[MAX_PATH] = {};
    const UINT length = GetSystemWindowsDirectoryW(windows, std::size(windows));
    // A length of 0 is a failure, and one that reaches the buffer's size means that the path did
    // not fit.
    if (length == 0 || length >= std::size(windows) || path.Find(L'"') >= 0)
        return std::nullopt;

    // A backslash at the end would escape the closing quote.
    return ExplorerCommand{.program = cf::JoinPath(windows, L"explorer.exe"),
                           .parameters = Formatted(L"/select,\"%s\"", CStringW(path).TrimRight(L"\\")),
                           .workingFolder = windows};
}

HRESULT SelectInExplorer(const CStringW& path)
{
    const cf::CFileAccessScope noErrorBoxes;
    // A path without a backslash has an empty folder, which fails this test and ends with
    // ERROR_PATH_NOT_FOUND.
    RETURN_HR_IF(Win32Result(ERROR_PATH_NOT_FOUND), !IsFolder(FolderOf(path)));

    const auto command = MakeExplorerCommand(path);
    RETURN_HR_IF(E_INVALIDARG, !command);

    SHELLEXECUTEINFOW launch = {.cbSize = sizeof(launch),
                                .lpVerb = L"open",
                                .lpFile = command->program,
                                .lpParameters = command->parameters,
                                .lpDirectory = command->workingFolder,
                                .nShow = SW_SHOWNORMAL};
    RETURN_LAST_ERROR_IF(!ShellExecuteExW(&launch));
    return S_OK;
}
