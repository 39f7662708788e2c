// How the popup's document turns clicks and requests to close into answers.

#include "alerts/popup/PopupAlertDocumentImpl.h"

#include "alerts/popup/PopupAlertItems.h"
#include "alerts/popup/PopupElements.h"

namespace
{
// What a click on the check box leaves as the button code.
constexpr AlertButton CHECKBOX_CODE{static_cast<DWORD>(-9)};

std::optional<TableRow> FindLinkedRow(const CProperties& alert, const wchar_t* id, IHtmlPageObject& element)
{
    if (element.ReadProperty("class") != CStringW(CLASS_TABLE_LINK))
        return std::nullopt;

    for (TableRow& row : ReadTableRows(alert.Get(ALERTPROP_ITEMS).Get()))
    {
        if (row.key == id && row.linkId != ALERT_NO_LINK)
            return std::move(row);
    }
    return std::nullopt;
}
} // namespace

HRESULT CPopupAlertDocumentImpl::OnElementEvent(IHtmlPage*, IHtmlPageObject* element, IHtmlEvent* event, bool* handled)
{
    RETURN_HR_IF(E_INVALIDARG, !event || !handled);
    if (event->IsSuppressed())
        return S_FALSE;
    RETURN_HR_IF(E_INVALIDARG, !element);

    const UINT kind = event->GetEventId();
    if (kind != HTMLEVENT_BUTTON && kind != HTMLEVENT_LINK)
        return S_OK;

    const wchar_t* id = event->GetElementId();
    RETURN_HR_IF(E_POINTER, !Data());
    RETURN_HR_IF(kind == HTMLEVENT_LINK ? HR_FILE_NOT_FOUND : E_INVALIDARG, !id);

    *handled = true;
    const bool isLink = kind == HTMLEVENT_LINK || wcscmp(id, ELEMENT_HELP_LINK) == 0;
    return Guarded([&] { return isLink ? OnLink(id, *element) : OnButtonClick(id, *element); });
}

HRESULT CPopupAlertDocumentImpl::OnLink(const wchar_t* id, IHtmlPageObject& element)
{
    const CProperties data = Data();
    RETURN_HR_IF_EXPECTED(HR_FILE_NOT_FOUND, !data.Get(ALERTPROP_RESPONSESINK));

    if (_wcsicmp(id, ELEMENT_HELP_LINK) == 0)
    {
        // The help link has no number, and must not be taken for the link that was clicked before it.
        data.Remove(ALERTPROP_LINKID);
        Respond(AlertResponse::Link);
    }
    else if (const auto row = FindLinkedRow(data, id, element))
    {
        data.Set(ALERTPROP_TABLELINKKEY, row->key);
        data.Set(ALERTPROP_TABLELINKID, row->linkId);
        Respond(AlertResponse::TableLink);
    }
    else
    {
        data.Set(ALERTPROP_LINKID, static_cast<DWORD>(_wtol(id)));
        Respond(AlertResponse::Link);
        if (element.ReadProperty("ActionToClose"))
            OnClose();
    }
    return S_OK;
}

HRESULT CPopupAlertDocumentImpl::OnButtonClick(const wchar_t* id, IHtmlPageObject& element)
{
    if (_wcsicmp(id, ELEMENT_CHECKBOX) == 0)
        return OnCheckBoxClick(element);

    const PopupButton* button = FindButton(id);
    return button ? Press(button->code) : S_OK;
}

HRESULT CPopupAlertDocumentImpl::OnCheckBoxClick(IHtmlPageObject& box)
{
    WriteAnswer(CHECKBOX_CODE);
    UINT state = 0;
    RETURN_IF_FAILED(box.GetState(&state));
    Data().Set(ALERTPROP_CHECKBOXCHECKED, (state & HTMLSTATE_CHECKED) != 0);
    return S_OK;
}

// Only OK asks the caller first; the other buttons end the alert at once.
HRESULT CPopupAlertDocumentImpl::Press(AlertButton button)
{
    WriteAnswer(button);
    if (button == AlertButton::Ok && Respond(AlertResponse::Ok) == S_FALSE)
        return S_FALSE;

    // Once more, since a callback that ran a message loop may have let other clicks through.
    Data().Set(ALERTPROP_BUTTONCODE, button);
    const Ref<IHtmlHostWindow> host = HostWindow();
    RETURN_HR_IF(E_NOINTERFACE, !host);
    return TraceIfFailed(host->EndDialog(static_cast<int>(button)));
}

HRESULT CPopupAlertDocumentImpl::OnScriptCallback(IHtmlPage* page, IHtmlScriptCall* call, bool* handled)
{
    const char* name = call && handled ? call->GetName() : nullptr;
    if (!name || _stricmp(name, "CloseWindow") != 0)
        return CHtmlDocumentBase::OnScriptCallback(page, call, handled);

    RETURN_HR_IF(E_POINTER, !Data());
    *handled = true;
    return Guarded([&] { return OnCloseWindow(); });
}

// The countdown has ended: it presses OK where there is one, and otherwise asks to close.
HRESULT CPopupAlertDocumentImpl::OnCloseWindow()
{
    for (const PopupButton& button : FindButtonLayout(Data().GetOrDefault(ALERTPROP_BUTTONLAYOUT)).buttons)
    {
        if (button.code == AlertButton::Ok)
            return Press(button.code);
    }
    return OnClose();
}

HRESULT CPopupAlertDocumentImpl::OnClosing(int* result)
{
    const CProperties data = Data();
    RETURN_HR_IF(E_POINTER, !data || !result);

    // IDCLOSE is no request of the user's, and so no layout refuses it.
    AlertButton answer = AlertButton::Cancel;
    if (*result != IDCLOSE)
    {
        answer = FindButtonLayout(data.GetOrDefault(ALERTPROP_BUTTONLAYOUT)).closeAnswer;
        if (answer == AlertButton::None)
            return S_FALSE;
        *result = static_cast<int>(answer);
    }

    return Guarded([&] {
        WriteAnswer(answer);
        if (const Ref<IHtmlPage> page = Page(); page && data.GetOrDefault(ALERTOPT_COUNTDOWN) != 0)
            TraceIfFailed(page->CallScript("cancelScript", json::value()));
        return Respond(AlertResponse::Close);
    });
}

void CPopupAlertDocumentImpl::WriteAnswer(AlertButton button) const
{
    const CProperties data = Data();
    data.Set(ALERTPROP_SELECTEDACTION, GetSelectedActionIndex());
    data.Set(ALERTPROP_BUTTONCODE, button);
}

// 0 when the drop-down is empty, as in every message box.
DWORD CPopupAlertDocumentImpl::GetSelectedActionIndex() const
{
    const Ref<IHtmlPage> page = Page();
    Ref<IHtmlPageObject> dropdown;
    if (!page || FAILED(TraceIfFailed(page->GetElementById(ELEMENT_DROPDOWN, dropdown))))
        return static_cast<DWORD>(ALERT_NO_ACTION);

    int index = 0;
    Ref<IHtmlPageObject> option;
    HRESULT result = dropdown->QuerySelector("popup>option:checked", option);
    if (SUCCEEDED(result))
        result = option->GetIntValue(&index);

    // A page that is lost meanwhile has not chosen the first action.
    return static_cast<DWORD>(result == HTMLERR_PAGE_GONE ? ALERT_NO_ACTION : index);
}

// S_FALSE when the caller wants the alert to stay.
HRESULT CPopupAlertDocumentImpl::Respond(AlertResponse kind) const
{
    const CProperties data = Data();
    const Ref<IAlertResponseSink> sink = data.Get(ALERTPROP_RESPONSESINK);
    if (!sink)
        return S_OK;

    data.Set(ALERTPROP_RESPONSEKIND, kind);
    return TraceIfFailed(sink->OnResponse(data.Collection()));
}
