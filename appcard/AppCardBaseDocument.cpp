#include "appcard/AppCardBaseDocument.h"

#include "module/TextUtilities.h"

#include <cf/Text.h>

OBJRESULT CAppCardBaseDocument::FinalConstruct()
{
    TraceIfFailed(BuildHandlerMaps());
    return m_spInspector->Load();
}

void* CAppCardBaseDocument::FindInterface(const GUID& iid)
{
    return iid == NULL_ID ? static_cast<IAppCardDocument*>(this) : CImplements::FindInterface(iid);
}

HRESULT CAppCardBaseDocument::SetAlertData(cf::IKeyValueCollection* data)
{
    RETURN_HR_IF(E_POINTER, !data);
    CProperties replaced = data;
    const cf::CSyncLock lock(m_lock);
    std::swap(m_card, replaced);
    return S_OK;
}

HRESULT CAppCardBaseDocument::SetOwner(void* owner)
{
    RETURN_HR_IF(E_POINTER, !owner);
    const cf::CSyncLock lock(m_lock);
    m_pOwner = owner;
    return S_OK;
}

CStringW CAppCardBaseDocument::ElementIdOf(CardElement element)
{
    return Formatted(L"element_%d", element);
}

std::optional<CardElement> CAppCardBaseDocument::FindCardElement(const wchar_t* id)
{
    for (DWORD number = 0; number < CARD_ELEMENT_COUNT; ++number)
    {
        if (ElementIdOf(CardElement{number}).CompareNoCase(id) == 0)
            return CardElement{number};
    }
    return std::nullopt;
}

HRESULT CAppCardBaseDocument::GetElementId(CardElement element, cf::IValueObject** out)
{
    RETURN_HR_IF(E_POINTER, !out || static_cast<DWORD>(element) >= CARD_ELEMENT_COUNT);
    Ref<cf::IValueObject>::Adopt(std::exchange(*out, nullptr)).Reset();
    return Guarded(E_POINTER, [&] {
        cf::CreateStringValue(ElementIdOf(element)).CopyTo(out);
        return S_OK;
    });
}

HRESULT CAppCardBaseDocument::GetDialogWindow(HWND* window)
{
    RETURN_HR_IF(E_POINTER, !window);
    *window = CardWindow();
    return *window ? S_OK : E_FAIL;
}

HRESULT CAppCardBaseDocument::CopyCardData(cf::IKeyValueCollection** destination)
{
    const CProperties card = Card();
    RETURN_HR_IF(E_POINTER, !card);
    RETURN_HR_IF(E_INVALIDARG, !destination || !*destination);
    RETURN_HR_IF(E_OUTOFMEMORY, !CopyKeyValueCollection(*destination, card));
    return S_OK;
}

HRESULT CAppCardBaseDocument::DetachOwner()
{
    Ref<IAppCardOwnerSink> sink;
    const cf::CSyncLock lock(m_lock);
    sink = std::move(m_spOwnerSink);
    return S_OK;
}

bool CAppCardBaseDocument::SetCommands(const wchar_t* commands)
{
    return commands && Guarded([&] { return Card().Set(CARDPROP_COMMANDS, commands); });
}

CProperties CAppCardBaseDocument::Card() const
{
    const cf::CSyncLock lock(m_lock);
    return m_card;
}

CStringW CAppCardBaseDocument::FilePath() const
{
    return StripLongPathPrefix(Card().GetOrDefault(CARDPROP_FILEPATH));
}

HRESULT CAppCardBaseDocument::SetPageString(const char* name, const wchar_t* value) const
{
    RETURN_HR_IF(E_INVALIDARG, !name || !value);
    return TraceIfFailed(m_spCardPage ? m_spCardPage->SetStringProperty(name, value) : E_FAIL);
}

HRESULT CAppCardBaseDocument::SetPageInt(const char* name, int value) const
{
    return TraceIfFailed(m_spCardPage ? m_spCardPage->SetIntProperty(name, value) : E_POINTER);
}

HRESULT CAppCardBaseDocument::CallPageScript(const char* name, const JsonRecord& arguments) const
{
    const Ref<IHtmlPage> page = Page();
    return page ? page->CallScript(name, arguments) : E_FAIL;
}

HRESULT CAppCardBaseDocument::FindPageObject(const char* name, Ref<IHtmlPageObject>& element) const
{
    const Ref<IHtmlPage> page = Page();
    return page ? page->GetPageObject(name, element) : E_FAIL;
}

HRESULT CAppCardBaseDocument::PostToCard(UINT message, WPARAM wParam, LPARAM lParam) const
{
    const Ref<IHtmlHostWindow> host = HostWindow();
    return TraceIfFailed(host ? host->PostMessage(message, wParam, lParam) : E_NOINTERFACE);
}

HRESULT CAppCardBaseDocument::NotifyOwner(CardNotice notice)
{
    cf::CSyncLock lock(m_lock);
    const Ref<IAppCardOwnerSink> sink = m_spOwnerSink;
    lock.Unlock();
    return sink ? TraceIfFailed(sink->Notify(notice, this)) : S_FALSE;
}

HRESULT CAppCardBaseDocument::NotifyOwnerRefresh()
{
    return IsWindow(m_hOwnerWnd) ? NotifyOwner(CARDNOTIFY_REFRESH) : S_FALSE;
}

// Null unless the card data name a live window.
HWND CAppCardBaseDocument::NotifyWindow() const
{
    const HWND window = Card().GetOrDefault(CARDPROP_NOTIFYWINDOW);
    return IsWindow(window) ? window : nullptr;
}
