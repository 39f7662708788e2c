#pragma once

#include <crv/HtmlHostWindow.h>
#include <crv/HtmlPage.h>
#include <crv/HtmlResources.h>

// What a document implements. The engine calls all of it on the dialog's thread, in the order that
// docs/pages.md gives. It never calls the reserved operations, which only keep their places.

struct IHtmlPageDocument : cf::IObject
{
    static constexpr GUID ID = "{3FE4ECFF-6E5B-4DA5-AF79-2C47D8DCC1EF}"_guid;

    // "res://" and a resource name. Asked after AdjustWindowStyle.
    virtual const wchar_t* GetPageUrl() = 0;
    virtual HRESULT Detach() = 0;
    virtual HRESULT BuildHandlerMaps() = 0;
    virtual HRESULT SetPageDocument(IHtmlPage* page) = 0;
    virtual HRESULT GetPageDocument(IHtmlPage** page) = 0;

    // Asked for the page and for everything that the page refers to.
    virtual HRESULT LoadResource(IHtmlResourceLoaderFactory* factory, IHtmlResourceLoader** loader,
                                 const wchar_t* name) = 0;
    virtual HRESULT LoadHtmlResource(const wchar_t* name, IHtmlResourceLoader* loader) = 0;

    virtual HRESULT ReservedNotification1() { return S_FALSE; }
    virtual HRESULT ReservedNotification2() { return S_FALSE; }
    virtual HRESULT ReservedNotification3() { return S_FALSE; }
    virtual HRESULT OnElementEvent(IHtmlPage* page, IHtmlPageObject* element, IHtmlEvent* event, bool* handled) = 0;

    virtual HRESULT ReservedNotification4() { return S_FALSE; }
    virtual HRESULT ReservedNotification5() { return S_FALSE; }
    virtual HRESULT ReservedNotification6() { return S_FALSE; }
    virtual HRESULT OnScriptCallback(IHtmlPage* page, IHtmlScriptCall* call, bool* handled) = 0;

    virtual HRESULT ReservedNotification7() { return S_FALSE; }
    virtual HRESULT ReservedNotification8() { return S_FALSE; }
    virtual HRESULT ReservedNotification9() { return S_FALSE; }

    // The source answers IJsonEngine.
    virtual HRESULT SetJsonEngine(cf::IObject* source) = 0;
    virtual bool FindHtmlResource(const wchar_t* name, const wchar_t* type, LANGID language, HtmlResource* found) = 0;
};

struct IHtmlDialogEvents : cf::IObject
{
    static constexpr GUID ID = "{61C4535F-DDFE-4CB1-A593-95E4E64CA10F}"_guid;

    // The page asks to be closed. After E_NOTIMPL the engine posts WM_CLOSE itself.
    virtual HRESULT OnClose() = 0;
    virtual HRESULT ReservedEvent1() { return E_NOTIMPL; }

    // A Win32 timer of the window. The engine sets none of its own.
    virtual HRESULT OnTimer(UINT_PTR id) = 0;

    // WM_CLOSE has come. The result is preset to IDCANCEL; S_FALSE, and nothing else, keeps the window.
    virtual HRESULT OnClosing(int* result) = 0;

    // The window has gone, on whatever road; often no OnClosing came before.
    virtual HRESULT OnClosed() = 0;
    virtual HRESULT ReservedEvent2() { return E_NOTIMPL; }
    virtual HRESULT ReservedEvent3() { return E_NOTIMPL; }
    virtual HRESULT ReservedEvent4() { return E_NOTIMPL; }
};

struct HtmlWindowStyle
{
    DWORD style;
    DWORD extendedStyle;
    wchar_t className[512];
};

struct IHtmlWindowHooks : cf::IObject
{
    static constexpr GUID ID = "{8BF5DD45-CEB2-47D6-860F-6E89DA908244}"_guid;

    virtual HRESULT AttachHostWindow(IHtmlHostWindow* host) = 0;

    // A failure other than E_NOTIMPL refuses the window and is the result of Create or DoModal.
    virtual HRESULT AdjustWindowStyle(HtmlWindowStyle* style) = 0;
    virtual HRESULT OnWindowCreated(IHtmlHostWindow* window) = 0;
};
