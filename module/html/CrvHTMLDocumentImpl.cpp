#include "CrvHTMLDocumentImpl.h"

#include <atlbase.h>

OBJRESULT CrvHTMLDocumentImpl::FinalConstruct()
{
    RETURN_HR_IF(OBJERR_INIT_FAILED, FAILED(BuildHandlerMaps()));
    return OBJ_OK;
}

void CrvHTMLDocumentImpl::FinalRelease()
{
    CrvHTMLDocumentImpl::Detach();
}

HRESULT CrvHTMLDocumentImpl::Detach()
{
    ClearHandlerMaps();
    SetPage(nullptr);
    return S_OK;
}

HRESULT CrvHTMLDocumentImpl::BuildHandlerMaps()
{
    return CHtmlEventDispatcher::BuildHandlerMaps();
}

HRESULT CrvHTMLDocumentImpl::SetPageDocument(IHtmlPage* page)
{
    SetPage(page);
    return Guarded([&] { return OnDocumentReady(); });
}

HRESULT CrvHTMLDocumentImpl::GetPageDocument(IHtmlPage** page)
{
    RETURN_HR_IF(E_INVALIDARG, !page || *page);
    Page().CopyTo(page);
    return *page ? S_OK : E_FAIL;
}

HRESULT CrvHTMLDocumentImpl::LoadResource(IHtmlResourceLoaderFactory* factory, IHtmlResourceLoader** loader,
                                          const wchar_t* name)
{
    RETURN_HR_IF(E_INVALIDARG, !factory || !loader || *loader);
    RETURN_IF_FAILED(factory->CreateLoader(loader));
    return LoadHtmlResource(name, *loader);
}

HRESULT CrvHTMLDocumentImpl::LoadHtmlResource(const wchar_t* name, IHtmlResourceLoader* loader)
{
    RETURN_HR_IF(E_INVALIDARG, !loader);
    return loader->Load(name, RT_HTML, LANG_NEUTRAL, this);
}

HRESULT CrvHTMLDocumentImpl::OnElementEvent(IHtmlPage* page, IHtmlPageObject* element, IHtmlEvent* event, bool* handled)
{
    return CHtmlEventDispatcher::OnElementEvent(page, element, event, handled);
}

HRESULT CrvHTMLDocumentImpl::OnScriptCallback(IHtmlPage* page, IHtmlScriptCall* call, bool* handled)
{
    return CHtmlEventDispatcher::OnScriptCallback(page, call, handled);
}

HRESULT CrvHTMLDocumentImpl::SetJsonEngine(cf::IObject* source)
{
    Guarded([&] { m_spJsonEngine = GetJsonEngine(source); });
    return S_OK;
}

bool CrvHTMLDocumentImpl::FindHtmlResource(const wchar_t* name, const wchar_t* type, LANGID language,
                                           HtmlResource* found)
{
    return found && Guarded([&] {
               HRSRC resource = nullptr;
               const auto holdsIt = [&](HMODULE module) {
                   return (resource = FindResourceExW(module, type, name, language)) != nullptr;
               };
               if (const HMODULE module = _AtlBaseModule.FindInstance(holdsIt))
                   *found = {module, resource};
               return found->module != nullptr;
           });
}

Ref<IHtmlPage> CrvHTMLDocumentImpl::Page() const
{
    const cf::CSyncLock lock(m_engineLock);
    return m_spPage;
}

// The old page is released with the argument, after the lock has been left.
void CrvHTMLDocumentImpl::SetPage(Ref<IHtmlPage> page)
{
    const cf::CSyncLock lock(m_engineLock);
    page = std::exchange(m_spPage, page);
}

HRESULT CHtmlDocumentBase::AttachHostWindow(IHtmlHostWindow* host)
{
    if (host)
        TraceIfFailed(host->RegisterMessageMap(this));

    const Ref<IHtmlHostWindow> releasedOutsideLock = HostWindow();
    const cf::CSyncLock lock(m_engineLock);
    m_spHostWindow = host;
    return S_OK;
}

Ref<IHtmlHostWindow> CHtmlDocumentBase::HostWindow() const
{
    const cf::CSyncLock lock(m_engineLock);
    return m_spHostWindow;
}

HWND CHtmlDocumentBase::WindowHandle() const
{
    HWND window = nullptr;
    const Ref<IHtmlHostWindow> host = HostWindow();
    return host && SUCCEEDED(host->GetHwnd(&window)) ? window : nullptr;
}
