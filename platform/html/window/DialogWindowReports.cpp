#include "DialogWindow.h"

#include "Clipboard.h"
#include "json/JsonService.h"
#include "page/PageEvents.h"
#include "page/PageObject.h"
#include "protocol/BrowserPool.h"

#include <cf/Text.h>

// One report is handled for each wake-up, so that a WM_CLOSE that its handler posts comes before the next.
void CDialogWindow::OnWake()
{
    m_page.OnWoken();
    if (m_page.IsLost() && !m_bEnding)
    {
        TraceError(L"A window ends because its page has died or hangs");
        End(IDCANCEL, HTMLERR_PAGE_GONE);
    }
    if (m_bEnding)
        return;

    m_page.ServeResources(*m_spDocument);
    if (auto frame = m_page.TakeFrame())
        Present(std::move(*frame));

    const ScopeExit wakeForTheRest([&] {
        if (m_page.HasReports() || (!m_bInElementEvent && !m_elementEvents.empty()))
            m_page.Wake();
    });
    if (!m_bInElementEvent && !m_elementEvents.empty())
        DeliverElementEvent();
    else if (auto report = m_page.TakeReport())
        OnReport(*report);
}

void CDialogWindow::Present(Frame frame) noexcept
{
    const bool isFirst = !m_surface.IsDrawn();
    m_surface.Present(std::move(frame));
    if (isFirst)
        CBrowserPool::Instance().PrepareNextPage();
}

void CDialogWindow::OnReport(Json& report)
{
    const std::string kind = report.value("kind", "");
    if (kind == "event")
        m_elementEvents.push_back(std::move(report));
    else if (kind == "callback")
        OnScriptCallback(report);
    else if (kind == "close")
        OnCloseByPage();
    else if (kind == "requestClose")
        RequestClose();
    else if (kind == "size")
        m_page.Resize(report);
    else if (kind == "drag")
        OnDrag();
    else if (kind == "cursor")
        m_mouse.SetCursorShape(report.value("name", ""));
    else if (kind == "copy")
        OnCopy(FromUtf8(report.value("text", "")));
}

// Documents' handlers are not re-entrant: an event that comes while one waits for the user keeps until it returns.
void CDialogWindow::DeliverElementEvent()
{
    const Json report = std::move(m_elementEvents.front());
    m_elementEvents.pop_front();
    m_bInElementEvent = true;
    const ScopeExit delivered([&] { m_bInElementEvent = false; });

    const auto element = MakeObject<CPageObject>(m_page.Channel(), report.at("element").get<ElementHandle>());
    for (const bool suppressed : {true, false})
    {
        // A handler that cannot read the page would act on its presets.
        if (m_bEnding || m_page.IsLost())
            return;
        bool handled = false;
        m_spDocument->OnElementEvent(m_spPageObject.Get(), element.Get(),
                                     MakeObject<CElementEvent>(report, suppressed).Get(), &handled);
    }
}

void CDialogWindow::OnScriptCallback(const Json& report)
{
    const auto call = MakeObject<CScriptCall>(report);
    bool handled = false;
    const HRESULT result = m_spDocument->OnScriptCallback(m_spPageObject.Get(), call.Get(), &handled);
    m_page.Channel()->Tell("answerCallback", ElementHandle::Page,
                           {report.at("id"), SUCCEEDED(result), ReadRecord(call->GetResult())});
}

void CDialogWindow::OnCloseByPage()
{
    if (!m_spEvents || m_spEvents->OnClose() == E_NOTIMPL)
        PostMessage(WM_CLOSE, 0, 0);
}

void CDialogWindow::OnCopy(const CStringW& text) noexcept
{
    if (const HRESULT result = CopyToClipboard(m_hWnd, text); FAILED(result))
        TraceError(L"A copy to the clipboard is lost: 0x%08X", result);
}

void CDialogWindow::OnDrag() noexcept
{
    m_mouse.BeginDrag();
    m_surface.SetAnchor(Anchor::TopLeft);
}
