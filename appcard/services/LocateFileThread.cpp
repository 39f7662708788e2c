/*
 * Selects a file in a folder window of the shell, either on the caller's thread or on a new one
 * that reports a failure by message.
 */
#include "appcard/services/LocateFileThread.h"

#include "tocsin/WindowMessages.h"

#include <shlobj.h>

std::optional<LocateFailure> ShowInFolder(const CStringW& path)
{
    const Unique<PIDLIST_ABSOLUTE, [](PIDLIST_ABSOLUTE item) { ILFree(item); }> item(ILCreateFromPathW(path));
    if (!item)
    {
        TraceError(L"The shell does not know %s", path);
        return LocateFailure::NoShellItem;
    }
    // With a count of 0, the shell takes the id list as the file itself and opens its parent
    // folder.
    if (FAILED(TraceIfFailed(SHOpenFolderAndSelectItems(item.Get(), 0, nullptr, 0))))
        return LocateFailure::FolderNotOpened;
    return std::nullopt;
}

HRESULT LocateFileThread::Start(const CStringW& path, HWND owner)
{
    return m_thread.Start(
        [path, owner](const cf::CEvent&) {
            // The owner may have been closed in the meantime.
            if (const auto failure = ShowInFolder(path); failure && IsWindow(owner))
                PostMessageW(owner, RWM_LOCATEFILE, static_cast<WPARAM>(*failure), 0);
        },
        cf::Apartment::SingleThreaded);
}
