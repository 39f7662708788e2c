#pragma once

#include "platform/html/json/JsonService.h"
#include "tests/support/PageWindow.h"
#include "tests/support/UiThread.h"

#include <crv/HtmlDialog.h>

// The document of pages/sample.htm. It logs the engine's calls, and a test sets the hooks before it is shown.
class CSampleDocument : public CCountedObject<IHtmlPageDocument, IHtmlDialogEvents, IHtmlWindowHooks>,
                        public IHtmlResourceFinder,
                        public CMessageMap
{
public:
    const wchar_t* url = L"res://sample.htm";
    std::function<HRESULT(HtmlWindowStyle&)> onStyle;
    std::function<void()> onCreated;
    std::function<void()> onReady;
    std::function<HRESULT(int&)> onClosing;
    std::function<void(const std::string& elementId)> onAction;
    std::function<HRESULT(IHtmlScriptCall&)> onCallback;

    // Kept after Detach, for calls that come too late.
    Ref<IHtmlHostWindow> host;
    Ref<IHtmlPage> page;

    void Note(std::string entry);
    std::vector<std::string> TakeLog();

    // The log so far, once it holds the entry.
    std::vector<std::string> TakeLogAfter(const std::string& entry);
    Ref<IHtmlPageObject> Element(const char* name) const;

    const wchar_t* GetPageUrl() override { return url; }
    HRESULT Detach() override { return Note("Detach"), S_OK; }
    HRESULT BuildHandlerMaps() override { return S_OK; }
    HRESULT SetPageDocument(IHtmlPage* newPage) override;
    HRESULT GetPageDocument(IHtmlPage**) override { return E_NOTIMPL; }
    HRESULT LoadResource(IHtmlResourceLoaderFactory* factory, IHtmlResourceLoader** loader,
                         const wchar_t* name) override;
    HRESULT LoadHtmlResource(const wchar_t* name, IHtmlResourceLoader* loader) override;
    HRESULT OnElementEvent(IHtmlPage*, IHtmlPageObject*, IHtmlEvent* event, bool*) override;
    HRESULT OnScriptCallback(IHtmlPage*, IHtmlScriptCall* call, bool*) override;
    HRESULT SetJsonEngine(cf::IObject* source) override;
    bool FindHtmlResource(const wchar_t* name, const wchar_t* type, LANGID language, HtmlResource* found) override;

    HRESULT OnClose() override { return Note("OnClose"), E_NOTIMPL; }
    HRESULT OnTimer(UINT_PTR id) override;
    HRESULT OnClosing(int* result) override;
    HRESULT OnClosed() override { return Note("OnClosed"), S_OK; }

    HRESULT AttachHostWindow(IHtmlHostWindow* newHost) override;
    HRESULT AdjustWindowStyle(HtmlWindowStyle* style) override;
    HRESULT OnWindowCreated(IHtmlHostWindow*) override;

    // Logs WM_APP.
    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&, DWORD) override;

private:
    cf::CCriticalSection m_lock;
    std::vector<std::string> m_log;
};

// A value made from JSON text.
struct Record : JsonRecord
{
    explicit Record(const char* text = "null") { WriteRecord(*this, Json::parse(text)); }
    Record(const Record&) = delete;
    ~Record() { ClearRecord(*this); }

    std::string Text() const { return ToJsonText(ReadRecord(*this)); }
};

// From the installed CRVHTML.DLL.
Ref<IHtmlDialog> NewDialog();

// One modal run of a sample document, on a thread of its own.
struct ModalRun
{
    // Returns with the log empty.
    CPageWindow Show(HWND parent = nullptr);
    void Start(HWND parent = nullptr);

    const Ref<CSampleDocument> document = MakeObject<CSampleDocument>();
    const Ref<IHtmlDialog> dialog = NewDialog();
    HRESULT status = E_PENDING;
    int result = 0;
    CUiThread thread;
};
