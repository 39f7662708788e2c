#include "alerts/notify/NotifyDocumentImpl.h"

#include "ObjectCreators.h"
#include "alerts/notify/NotifyPage.h"
#include "module/Collections.h"
#include "module/PageCommands.h"
#include "module/WindowRegistration.h"

namespace
{
struct Image
{
    Property<HMODULE> module;
    Property<DWORD> id;
};

constexpr Image IMAGES[] = {
    {NOTIFYPROP_FGIMAGEMODULE, NOTIFYPROP_FGIMAGEID},
    {NOTIFYPROP_BGIMAGEMODULE, NOTIFYPROP_BGIMAGEID},
};
} // namespace

OBJRESULT CreateNotifyDocumentObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CNotifyDocumentImpl>(iid, out, manager);
}

void* CNotifyDocumentImpl::FindInterface(const GUID& iid)
{
    return CImplements::FindInterface(iid == NULL_ID ? IAlertData::ID : iid);
}

HRESULT CNotifyDocumentImpl::SetData(cf::IKeyValueCollection* data)
{
    RETURN_HR_IF(E_INVALIDARG, !data);
    const cf::CSyncLock lock(m_lock);
    CProperties own;
    RETURN_IF_FAILED(GetData(own.Put()));

    RETURN_HR_IF(E_OUTOFMEMORY, !CopyKeyValueCollection(own, data));
    if (const auto sink = own.Get(NOTIFYPROP_EVENTSINK))
        m_spSink = sink;
    return S_OK;
}

HRESULT CNotifyDocumentImpl::GetData(cf::IKeyValueCollection** out)
{
    RETURN_HR_IF(E_POINTER, !out);
    const auto previous = Ref<cf::IKeyValueCollection>::Adopt(std::exchange(*out, nullptr));
    return Guarded([&] {
        const cf::CSyncLock lock(m_lock);
        if (!m_data)
            m_data = CProperties::Create();
        m_data.CopyTo(out);
        return S_OK;
    });
}

bool CNotifyDocumentImpl::SetCommands(const wchar_t* commands)
{
    if (commands && commands == std::wstring_view(NOTIFYCOMMAND_STOP))
    {
        Post(WMU_NOTIFY_UPDATE, UPDATE_STOP);
        return false;
    }
    return commands && Guarded([&] { return Data().Set(NOTIFYPROP_COMMANDS, commands); });
}

// What changes before the page has loaded needs no update: the fill reads it.
void CNotifyDocumentImpl::Refresh()
{
    if (Page() && Data())
        Post(WMU_NOTIFY_UPDATE);
}

CProperties CNotifyDocumentImpl::Data() const
{
    const cf::CSyncLock lock(m_lock);
    return m_data;
}

Ref<IAlertResponseSink> CNotifyDocumentImpl::Sink() const
{
    const cf::CSyncLock lock(m_lock);
    return m_spSink;
}

void CNotifyDocumentImpl::Post(UINT message, WPARAM wParam) const
{
    if (const Ref<IHtmlHostWindow> host = HostWindow())
        host->PostMessage(message, wParam);
}

HRESULT CNotifyDocumentImpl::LoadHtmlResource(const wchar_t* name, IHtmlResourceLoader* loader)
{
    const HRESULT result = name && loader ? m_dynamicResources.ResolveDynamicResource(name, *loader) : E_NOTIMPL;
    return result == E_NOTIMPL ? CHtmlDocumentBase::LoadHtmlResource(name, loader) : result;
}

HRESULT CNotifyDocumentImpl::OnDocumentReady()
{
    const Ref<IHtmlPage> page = Page();
    RETURN_HR_IF(E_FAIL, !page);
    const HRESULT bodyFound = page->QuerySelector("body", m_spBody);
    // A page without its body can be neither filled nor timed, and its window would never end.
    if (FAILED(bodyFound))
        Post(WM_CLOSE);
    RETURN_IF_FAILED(bodyFound);
    const CProperties data = Data();
    RETURN_HR_IF(E_FAIL, !data);

    m_nTimeout = data.Get(NOTIFYPROP_TIMEOUT).value_or(m_nTimeout);
    m_bKeepWhileHovered = data.GetOrDefault(NOTIFYPROP_KEEPWHILEHOVERED);
    AddImages();
    ShowPlacement();

    if (m_bCustomPage)
        TraceIfFailed(FillCustomPage());
    else
    {
        const CNotifyPage notifyPage(data, *page, *m_spBody);
        notifyPage.ShowMarks();
        if (ReadMark(data, NOTIFYPROP_INPUT))
            TraceIfFailed(m_idleMonitor.Start(this));
        RETURN_IF_FAILED(notifyPage.Fill());
    }
    ReportResult(NotifyEvent::Shown);
    return S_OK;
}

// The standard page shows neither image. A custom page may ask for them by their dynamic names.
void CNotifyDocumentImpl::AddImages()
{
    for (const Image& image : IMAGES)
    {
        const auto module = Data().Get(image.module);
        const auto id = Data().Get(image.id);
        if (module && id)
            m_dynamicResources.AddModule(*module, *id, image.id.id);
    }
}

HRESULT CNotifyDocumentImpl::Update(WPARAM request)
{
    const CProperties data = Data();
    const Ref<IHtmlPage> page = Page();
    RETURN_HR_IF(E_POINTER, !data || !page || !m_spBody);

    if (request == UPDATE_STOP || data.GetOrDefault(NOTIFYPROP_DISMISS))
        BeginClosing();
    if (!m_bOpen)
        return S_OK;

    if (const auto timeout = data.Get(NOTIFYPROP_TIMEOUT); timeout && *timeout != m_nTimeout)
    {
        m_nTimeout = *timeout;
        RestartTimeout();
    }

    if (m_bCustomPage)
        UpdateCustomPage(*page);
    else
        CNotifyPage(data, *page, *m_spBody).Update();
    return S_OK;
}

void CNotifyDocumentImpl::BuildCallbackMap()
{
    AddScriptCallback("CloseWindow", &CNotifyDocumentImpl::OnClose);
    AddScriptCallback("CallbackClose", &CNotifyDocumentImpl::OnCallbackClose);
    AddScriptCallback("closeTestWindow", &CNotifyDocumentImpl::OnCloseTestWindow);
    AddScriptCallback("savedTestcaseImage", &CNotifyDocumentImpl::OnSavedTestcaseImage);
}

// The notify alert keeps the caller's options as DWORDs.
HWND CNotifyDocumentImpl::CommandWindow() const
{
    return OptionWindow(Data().GetOrDefault(NOTIFYPROP_COMMANDWINDOW));
}

HRESULT CNotifyDocumentImpl::OnCloseTestWindow()
{
    OnCallbackClose();
    if (const HWND target = CommandWindow())
        PostMessageW(target, WM_CLOSE, 0, 0);
    return S_OK;
}

// The arguments are the picture's number and then, optionally, its rectangle.
HRESULT CNotifyDocumentImpl::OnSavedTestcaseImage(ScriptCall& call)
{
    const HWND target = CommandWindow();
    RETURN_HR_IF_EXPECTED(S_OK, !target);

    constexpr size_t LAST_COORDINATE = 4;
    const auto number = [&](size_t index) { return JsonToInt(call.Argument(index), 0); };
    if (call.arguments.size() > LAST_COORDINATE)
        SendMessageW(target, RWM_TESTCASEIMAGE, MAKEWPARAM(number(1), number(2)), MAKELPARAM(number(3), number(4)));
    TellCommandWindow(target, m_hWnd, number(0));
    return S_OK;
}
