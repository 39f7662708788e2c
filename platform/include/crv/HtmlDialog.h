#pragma once

#include <crv/HtmlDocument.h>

inline constexpr const wchar_t* HTML_ENGINE_FILE = L"CRVHTML.DLL";
inline constexpr GUID OBJID_HtmlDialog = "{93D4A927-DCC3-4595-BE57-D9B31F01EEC3}"_guid;

// Shows one document at a time, in a window of the calling thread. The window outlives this object if need be.
struct IHtmlDialog : cf::IObject
{
    static constexpr GUID ID = "{8B47A7FD-B8E2-49DD-8B1A-E8C40B697160}"_guid;

    // Returns when the page has been filled. The window needs the thread's message loop.
    virtual HRESULT Create(HWND parent, IHtmlPageDocument* document, HWND* window) = 0;

    // Returns when the window has ended. A page that was lost is a failure, with the result IDCANCEL.
    virtual HRESULT DoModal(HWND parent, IHtmlPageDocument* document, int* result) = 0;

    // S_OK when the message was the window's and has been dispatched; otherwise S_FALSE.
    virtual HRESULT PreTranslateMessage(const MSG* message) = 0;

    // EndDialog from outside and from any thread; S_FALSE when no window is open.
    virtual HRESULT Dismiss(int result) = 0;
};
