#include "CrvHTMLLoader.h"
#include "ObjectCreators.h"
#include "alerts/notify/NotifyAlertImpl.h"
#include "alerts/notify/NotifyWindow.h"
#include "module/Collections.h"
#include "module/NotificationConfig.h"

#include <atlwin.h>

namespace
{
constexpr const wchar_t* OWNER_WINDOW_CLASS = L"CNotifyAlertImpl";
constexpr DWORD FORM_NOTIFICATION = 2;

// Runs a notification's window on the calling thread, and leaves the thread's WM_QUIT as it would be without it.
class CWindowRun final : CMessageFilter
{
public:
    ~CWindowRun()
    {
        MSG quit;
        if (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && quit.wParam != NOTIFY_QUIT_CODE)
            m_nForeignQuit = static_cast<int>(quit.wParam);
        if (m_nForeignQuit)
            PostQuitMessage(*m_nForeignQuit);
    }

    HRESULT Run(IHtmlPageDocument* document, const std::function<void()>& onFilled)
    {
        // Takes the notification's window with it, should that still be open.
        CWindowImpl owner;
        RETURN_LAST_ERROR_IF(!owner.Create(ThisModule(), OWNER_WINDOW_CLASS));
        RETURN_HR_IF(E_NOINTERFACE, FAILED(CreateHtmlDialog(m_spDialog)));

        HWND window = nullptr;
        RETURN_IF_FAILED(m_spDialog->Create(owner, document, &window));
        RETURN_HR_IF_EXPECTED(S_OK, !IsWindow(window));
        onFilled();

        const int quitCode = CMessageLoop(*this).Run();
        TraceVerbose(L"The notification's message loop has ended with %d", quitCode);
        if (IsWindow(window) || quitCode != NOTIFY_QUIT_CODE)
            m_nForeignQuit = quitCode;
        return S_OK;
    }

private:
    BOOL PreTranslateMessage(MSG* message) override { return m_spDialog->PreTranslateMessage(message) == S_OK; }

    Ref<IHtmlDialog> m_spDialog;
    std::optional<int> m_nForeignQuit;
};
} // namespace

HRESULT CNotifyAlertImpl::Display(cf::IKeyValueCollection* arguments)
{
    return Guarded([&] {
        if (IsBelowPriorityFloor(NotificationSetting::NotificationFloor, m_properties.Get(NOTIFYPROP_PRIORITY)))
            return S_FALSE;

        const std::optional<bool> isDirect = arguments ? CProperties(arguments).Get(NOTIFYPROP_POLLOTHERWINDOW) : false;
        RETURN_HR_IF(E_FAIL, !isDirect);
        const ScopeExit leave([&] {
            if (*isDirect)
                LeaveDirectDisplay();
        });

        RETURN_IF_FAILED(PrepareDocument(*isDirect));
        RETURN_IF_FAILED_EXPECTED(RunWindow());
        AnnounceEnd();
        return S_OK;
    });
}

HRESULT CNotifyAlertImpl::PrepareDocument(bool isDirect)
{
    Ref<IAlertData> document;
    RETURN_HR_IF(E_NOINTERFACE, FAILED(CreateNotifyDocumentObject(IAlertData::ID, document.PutVoid(), nullptr)));
    RETURN_HR_IF(E_NOINTERFACE, !document.As<INotifyRefresh>());

    const cf::CSyncLock lock(m_lock);
    if (const auto& sink = isDirect ? m_spSink : m_spEventSink)
        m_properties.Set(NOTIFYPROP_EVENTSINK, sink);
    if (isDirect)
        m_properties.Set(NOTIFYPROP_POLLOTHERWINDOW, true);
    m_properties.Set(QUEUEKEY_EVENTALERTID, m_guidAlertId);
    m_properties.Set(NOTIFYPROP_FORM, FORM_NOTIFICATION);

    std::swap(m_spDocument, document);
    return m_spDocument->SetData(m_properties.Collection());
}

HRESULT CNotifyAlertImpl::RunWindow()
{
    return CWindowRun().Run(Document().As<IHtmlPageDocument>().Get(), [&] {
        // Only an update closes the window, and none could reach it while its page was loading.
        if (m_properties.GetOrDefault(NOTIFYPROP_DISMISS))
            RefreshWindow();
    });
}

void CNotifyAlertImpl::AnnounceEnd()
{
    Ref<IAlertResponseSink> sink;
    if (FAILED(GetEventSink(&sink)))
        return;

    const CProperties event = CProperties::Create();
    event.Set(QUEUEKEY_EVENTTYPE, NotifyEvent::Ended);
    sink->OnResponse(event.Collection());
}

// The alert may go through the queue next, where a window that gives way would never report.
void CNotifyAlertImpl::LeaveDirectDisplay() noexcept
{
    SetEventSink(nullptr);
    m_properties.Remove(NOTIFYPROP_POLLOTHERWINDOW);
}

HRESULT CNotifyAlertImpl::Close()
{
    return Guarded([&] {
        RETURN_HR_IF(E_POINTER, !Document());
        const CProperties change = CProperties::Create();
        change.Set(NOTIFYPROP_DISMISS, true);
        return SetCollection(change.Collection());
    });
}

HRESULT CNotifyAlertImpl::SetCollection(cf::IKeyValueCollection* data)
{
    const Ref<IAlertData> document = Document();
    if (!document)
        return S_FALSE;

    if (data && data != m_properties.Collection())
    {
        const cf::CSyncLock lock(m_lock);
        CopyKeyValueCollection(m_properties, data);
    }
    if (data)
        TraceIfFailed(ApplyToWindow(*document));
    document.As<INotifyRefresh>()->Refresh();
    return S_OK;
}

HRESULT CNotifyAlertImpl::ApplyToWindow(IAlertData& document)
{
    CProperties data;
    RETURN_IF_FAILED(document.GetData(data.Put()));

    // Under the lock, so that the slower of two writers cannot leave the older value.
    const cf::CSyncLock lock(m_lock);
    CopyKeyValueCollection(data, m_properties);
    return S_OK;
}

Ref<IAlertData> CNotifyAlertImpl::Document() const noexcept
{
    const cf::CSyncLock lock(m_lock);
    return m_spDocument;
}
