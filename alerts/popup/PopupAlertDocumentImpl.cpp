#include "alerts/popup/PopupAlertDocumentImpl.h"

#include "ObjectCreators.h"
#include "alerts/popup/CustomFolder.h"
#include "alerts/popup/PopupPageBuilder.h"
#include "module/Desktop.h"
#include "module/NotificationConfig.h"

namespace
{
constexpr DWORD UNWANTED_STYLES = WS_CAPTION | WS_VSCROLL | WS_HSCROLL | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr const wchar_t* TEST_ALERT_CLASS = L"CrvHTMLDialogTestAlert";

// An alert never covers a running screen saver: it goes directly behind it.
HWND AdjustZOrderForScreenSaver(HWND insertAfter)
{
    if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST)
        return insertAfter;

    const HWND screenSaver = IsScreenSaverRunning() ? FindWindowW(L"WindowsScreenSaverClass", nullptr) : nullptr;
    return screenSaver ? screenSaver : insertAfter;
}

void PlaceBehind(IHtmlHostWindow& host, HWND insertAfter)
{
    TraceIfFailed(host.SetWindowPos(insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
}
} // namespace

OBJRESULT CreatePopupAlertDocumentObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CPopupAlertDocumentImpl>(iid, out, manager);
}

void* CPopupAlertDocumentImpl::FindInterface(const GUID& iid)
{
    return CImplements::FindInterface(iid == NULL_ID ? IAlertData::ID : iid);
}

HRESULT CPopupAlertDocumentImpl::SetOwner(IAlertOwnerCallback* owner)
{
    RETURN_HR_IF(E_INVALIDARG, !owner);
    m_spOwner = owner;
    return S_OK;
}

HRESULT CPopupAlertDocumentImpl::SetData(cf::IKeyValueCollection* data)
{
    RETURN_HR_IF(E_POINTER, !data);
    const cf::CSyncLock lock(m_lock);
    m_data = data;
    return S_OK;
}

HRESULT CPopupAlertDocumentImpl::GetData(cf::IKeyValueCollection**)
{
    return E_NOTIMPL;
}

CProperties CPopupAlertDocumentImpl::Data() const
{
    const cf::CSyncLock lock(m_lock);
    return m_data;
}

HRESULT CPopupAlertDocumentImpl::LoadHtmlResource(const wchar_t* name, IHtmlResourceLoader* loader)
{
    const HRESULT result = name && loader ? m_dynamicResources.ResolveDynamicResource(name, *loader) : E_NOTIMPL;
    return result == E_NOTIMPL ? CHtmlDocumentBase::LoadHtmlResource(name, loader) : result;
}

// From both hooks, E_NOTIMPL lets the engine go on as it would without them.
HRESULT CPopupAlertDocumentImpl::AdjustWindowStyle(HtmlWindowStyle* style)
{
    RETURN_HR_IF(E_INVALIDARG, !style);
    style->style &= ~UNWANTED_STYLES;
    style->extendedStyle |= WS_EX_APPWINDOW;

    const CProperties data = Data();
    RETURN_HR_IF_EXPECTED(E_ACCESSDENIED,
                          IsBelowPriorityFloor(NotificationSetting::PopupFloor, data.Get(ALERTOPT_PRIORITY)));
    if (data.GetOrDefault(ALERTOPT_TESTALERT))
        wcscpy_s(style->className, std::size(style->className), TEST_ALERT_CLASS);
    return E_NOTIMPL;
}

HRESULT CPopupAlertDocumentImpl::OnWindowCreated(IHtmlHostWindow* created)
{
    RETURN_HR_IF(E_INVALIDARG, !created);
    const Ref<IHtmlHostWindow> host = HostWindow();
    RETURN_HR_IF(E_NOINTERFACE, !host);
    HWND window = nullptr;
    const HRESULT found = host->GetHwnd(&window);
    RETURN_IF_FAILED(found);
    if (!window)
    {
        TraceError(L"The popup's window has no handle");
        return found;
    }

    PlaceInZOrder(*host, window);
    Guarded([&] {
        const auto registration = CustomFolderRegistration(Data());
        if (registration && SUCCEEDED(registration->Register(window)))
            m_hRegisteredWindow = window;
    });
    if (Data().GetOrDefault(ALERTOPT_TESTALERT))
        TraceIfFailed(host->PostMessage(RWM_RUNPAGECOMMANDS));
    NotifyOwner(*host, window);
    return E_NOTIMPL;
}

void CPopupAlertDocumentImpl::PlaceInZOrder(IHtmlHostWindow& host, HWND window) const
{
    const std::optional<DWORD> stored = Data().Get(ALERTPROP_DISPLAYPARAM);
    if (!stored)
        return BringWindowToFront(window);

    const auto placement = static_cast<LONG>(*stored);
    if (placement != ALERTPLACE_RAISED)
        return PlaceBehind(host, AdjustZOrderForScreenSaver(static_cast<HWND>(LongToHandle(placement))));

    PlaceBehind(host, HWND_TOPMOST);
    Sleep(0);
    PlaceBehind(host, HWND_NOTOPMOST);
}

// An owner decides for itself whether the window comes to the front.
void CPopupAlertDocumentImpl::NotifyOwner(IHtmlHostWindow& host, HWND window)
{
    const Ref<IAlertOwnerCallback> owner = std::move(m_spOwner);
    if (!owner)
        return BringWindowToFront(window);

    const HRESULT result = owner->OnAlertWindowCreated(window);
    if (result != E_NOTIMPL && FAILED(TraceIfFailed(result)))
        TraceIfFailed(host.EndDialog(0));
}

HRESULT CPopupAlertDocumentImpl::OnDocumentReady()
{
    const cf::CSyncLock lock(m_lock);
    const Ref<IHtmlPage> page = Page();
    const Ref<IHtmlHostWindow> host = HostWindow();
    RETURN_HR_IF(E_FAIL, !page || !host);

    Ref<IHtmlPageObject> body;
    RETURN_IF_FAILED(page->GetPageObject("PopupAlert", body));
    RETURN_HR_IF(E_POINTER, !m_data);

    CPopupPageBuilder({m_data, *page, *body, *host, *this, m_dynamicResources}).Build();
    TraceIfFailed(host->PostMessage(RWM_POPUP_READY));
    return S_OK;
}

HRESULT CPopupAlertDocumentImpl::OnClose()
{
    if (const Ref<IHtmlHostWindow> host = HostWindow())
        TraceIfFailed(host->PostMessage(WM_CLOSE));
    return S_OK;
}

HRESULT CPopupAlertDocumentImpl::OnClosed()
{
    Guarded([&] {
        if (const auto registration = CustomFolderRegistration(Data()))
            registration->Unregister(m_hRegisteredWindow);
    });

    const cf::CSyncLock lock(m_lock);
    m_data = {};
    return S_OK;
}
