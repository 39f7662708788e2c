#pragma once

#include "CrvHtmlEventMap.h"

#include <cf/CountedObject.h>
#include <cf/Sync.h>
#include <crv/HtmlDocument.h>

// What the engine needs of every document to load and run its page. The engine calls on the dialog's thread.
class CrvHTMLDocumentImpl : public CCountedObject<IHtmlPageDocument>,
                            public CHtmlEventDispatcher,
                            public IHtmlResourceFinder
{
public:
    OBJRESULT FinalConstruct() override;
    void FinalRelease() override;

    const wchar_t* GetPageUrl() override { return nullptr; }
    HRESULT Detach() override;
    HRESULT BuildHandlerMaps() override;
    HRESULT SetPageDocument(IHtmlPage* page) override;
    HRESULT GetPageDocument(IHtmlPage** page) override;
    HRESULT LoadResource(IHtmlResourceLoaderFactory* factory, IHtmlResourceLoader** loader,
                         const wchar_t* name) override;
    HRESULT LoadHtmlResource(const wchar_t* name, IHtmlResourceLoader* loader) override;
    HRESULT OnElementEvent(IHtmlPage* page, IHtmlPageObject* element, IHtmlEvent* event, bool* handled) override;
    HRESULT OnScriptCallback(IHtmlPage* page, IHtmlScriptCall* call, bool* handled) override;
    HRESULT SetJsonEngine(cf::IObject* source) override;
    bool FindHtmlResource(const wchar_t* name, const wchar_t* type, LANGID language, HtmlResource* found) override;

protected:
    // Where a document fills its page. It runs under an exception guard.
    virtual HRESULT OnDocumentReady() { return S_OK; }

    // Null before the page has loaded and after the document is detached. Any thread may ask.
    Ref<IHtmlPage> Page() const;

    // Guards only the references to the engine's objects, and is never held across a call.
    cf::CCriticalSection m_engineLock;

private:
    void SetPage(Ref<IHtmlPage> page);

    // First, so that it goes last: it may be what keeps the engine's library loaded.
    std::shared_ptr<CJsonEngine> m_spJsonEngine;
    Ref<IHtmlPage> m_spPage;
};

// The base of every window's document. More interfaces are added with CImplements<CHtmlDocumentBase, IMore>,
// window messages with BEGIN_MSG_MAP.
class CHtmlDocumentBase : public CImplements<CrvHTMLDocumentImpl, IHtmlDialogEvents, IHtmlWindowHooks>,
                          public CMessageMap
{
public:
    BEGIN_MSG_MAP(CHtmlDocumentBase)
    END_MSG_MAP()

    HRESULT OnClose() override { return E_NOTIMPL; }
    HRESULT OnTimer(UINT_PTR) override { return E_NOTIMPL; }
    HRESULT OnClosing(int*) override { return E_NOTIMPL; }
    HRESULT OnClosed() override { return E_NOTIMPL; }

    HRESULT AttachHostWindow(IHtmlHostWindow* host) override;
    HRESULT AdjustWindowStyle(HtmlWindowStyle*) override { return E_NOTIMPL; }
    HRESULT OnWindowCreated(IHtmlHostWindow*) override { return E_NOTIMPL; }

protected:
    // Null until the engine has attached it. Any thread may ask.
    Ref<IHtmlHostWindow> HostWindow() const;

    // Null while there is no window.
    HWND WindowHandle() const;

private:
    Ref<IHtmlHostWindow> m_spHostWindow;
};
