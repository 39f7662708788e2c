/*
 * Records what the engine calls on its document and lets tests wait for it from another thread.
 * Callbacks arrive while the dialog runs, add an entry to a locked log and pass on to a hook if
 * the test has set one. AttachHostWindow and SetPageDocument keep the host and the page, through
 * which the tests then act. ModalRun ties this together: it runs DoModal on its own thread and
 * takes the SetPageDocument entry as the sign that the page can be used.
 */
#include "SampleDocument.h"

void CSampleDocument::Note(std::string entry)
{
    const cf::CSyncLock lock(m_lock);
    m_log.push_back(std::move(entry));
}

std::vector<std::string> CSampleDocument::TakeLog()
{
    const cf::CSyncLock lock(m_lock);
    // Leaves an empty log behind, so an entry is handed out only once.
    return std::exchange(m_log, {});
}

std::vector<std::string> CSampleDocument::TakeLogAfter(const std::string& entry)
{
    // The lock is taken anew for each look, which lets the dialog's thread add entries in between.
    // If the entry does not come in time, the check fails but the log is still taken and returned.
    EXPECT_TRUE(WaitUntil([&] {
        const cf::CSyncLock lock(m_lock);
        return std::ranges::count(m_log, entry) != 0;
    })) << entry;
    return TakeLog();
}

Ref<IHtmlPageObject> CSampleDocument::Element(const char* name) const
{
    Ref<IHtmlPageObject> element;
    EXPECT_OK(page->GetPageObject(name, element)) << name;
    return element;
}

HRESULT CSampleDocument::SetPageDocument(IHtmlPage* newPage)
{
    page = newPage;
    if (onReady)
        onReady();
    // Noted last, because ModalRun::Show goes on at this entry: by then the page is stored and
    // onReady has run.
    Note("SetPageDocument");
    return S_OK;
}

HRESULT CSampleDocument::LoadResource(IHtmlResourceLoaderFactory* factory, IHtmlResourceLoader** loader,
                                      const wchar_t* name)
{
    RETURN_IF_FAILED(factory->CreateLoader(loader));
    return LoadHtmlResource(name, *loader);
}

HRESULT CSampleDocument::LoadHtmlResource(const wchar_t* name, IHtmlResourceLoader* loader)
{
    // Takes the two ways of loading: SQUARE comes by number from a module's file, and other names
    // go through this object's FindHtmlResource.
    if (CStringW(name) == L"SQUARE")
        return loader->LoadFromFile(cf::GetModulePath(nullptr).value(), MAKEINTRESOURCEW(77), RT_HTML, LANG_NEUTRAL);
    return loader->Load(name, RT_HTML, LANG_NEUTRAL, this);
}

bool CSampleDocument::FindHtmlResource(const wchar_t* name, const wchar_t* type, LANGID language, HtmlResource* found)
{
    *found = {ThisModule(), FindResourceExW(ThisModule(), type, name, language)};
    return found->resource != nullptr;
}

HRESULT CSampleDocument::OnElementEvent(IHtmlPage*, IHtmlPageObject*, IHtmlEvent* event, bool*)
{
    const std::string id = ToUtf8(event->GetElementId());
    // An event can come twice, first suppressed and then for real, so a click on ok logs "count 0
    // ok" and then "act 0 ok". The hook runs for the second only, or its action would happen
    // twice.
    Note((event->IsSuppressed() ? "count " : "act ") + std::to_string(event->GetEventId()) + " " + id);
    if (onAction && !event->IsSuppressed())
        onAction(id);
    return S_OK;
}

HRESULT CSampleDocument::OnScriptCallback(IHtmlPage*, IHtmlScriptCall* call, bool*)
{
    Note(call->GetName());
    return onCallback ? onCallback(*call) : S_OK;
}

HRESULT CSampleDocument::SetJsonEngine(cf::IObject* source)
{
    EXPECT_TRUE(Ref(source).As<IJsonEngine>());
    Note("SetJsonEngine");
    return S_OK;
}

HRESULT CSampleDocument::OnTimer(UINT_PTR id)
{
    HWND window = nullptr;
    host->GetHwnd(&window);
    // A window timer repeats until it is killed, so this keeps the log to one entry per timer.
    KillTimer(window, id);
    Note("timer " + std::to_string(id));
    return S_OK;
}

HRESULT CSampleDocument::OnClosing(int* result)
{
    const HRESULT answer = onClosing ? onClosing(*result) : E_NOTIMPL;
    Note("OnClosing");
    return answer;
}

HRESULT CSampleDocument::AttachHostWindow(IHtmlHostWindow* newHost)
{
    Note("AttachHostWindow");
    host = newHost;
    // Without this registration, ProcessWindowMessage would not be reached through the host and no
    // "message" entry could appear.
    return host->RegisterMessageMap(this);
}

HRESULT CSampleDocument::AdjustWindowStyle(HtmlWindowStyle* style)
{
    Note("AdjustWindowStyle");
    // Done before the hook runs, so the hook sees the style without a caption and has the last
    // word.
    style->style &= ~WS_CAPTION;
    return onStyle ? onStyle(*style) : E_NOTIMPL;
}

HRESULT CSampleDocument::OnWindowCreated(IHtmlHostWindow*)
{
    Note("OnWindowCreated");
    if (onCreated)
        onCreated();
    return E_NOTIMPL;
}

BOOL CSampleDocument::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&, DWORD)
{
    if (message == WM_APP)
        Note("message " + std::to_string(wParam));
    return message == WM_APP;
}

Ref<IHtmlDialog> NewDialog()
{
    // Detach gives up the reference without releasing it, so one loader serves all calls until the
    // process ends.
    static const auto loader = cf::CreateObjectLoader().Detach();
    Ref<IHtmlDialog> dialog;
    EXPECT_OK(loader->CreateObjectFromPath(StagePath(HTML_ENGINE_FILE), OBJID_HtmlDialog, IHtmlDialog::ID,
                                           cf::LOADER_DEFAULT_FLAGS, dialog.PutVoid()));
    return dialog;
}

void ModalRun::Start(HWND parent)
{
    // Uses the run's members from the other thread. ModalRun declares its thread last, so it is
    // destroyed before the dialog, the document and the result.
    thread.Post([=, this] { status = dialog->DoModal(parent, document.Get(), &result); });
}

CPageWindow ModalRun::Show(HWND parent)
{
    Start(parent);
    document->TakeLogAfter("SetPageDocument");
    HWND window = nullptr;
    document->host->GetHwnd(&window);
    return CPageWindow::WaitFor(window);
}
