/*
 * Maps the page interface onto a channel and an element handle, both fixed for the object's life.
 * The overrides rest mainly on two private templates, Tell for changes and Ask for queries with an
 * out parameter. Their bodies are in the source file, so only code there can instantiate them.
 */
#pragma once

#include "PageChannel.h"

#include <cf/CountedObject.h>

// The page, or one of its elements, whose handle it owns. For any thread.
class CPageObject : public CCountedObject<IHtmlPageObject>
{
public:
    CPageObject(std::shared_ptr<CPageChannel> channel, ElementHandle element) noexcept;
    // Gives the handle up in the page, so no two objects may be made for the same element.
    ~CPageObject() override;

    HRESULT AppendHtml(const char* utf8, size_t length) override;
    HRESULT CreateChild(const char* tag, const wchar_t* text, IHtmlPageObject** out) override;
    HRESULT QuerySelector(const char* selector, IHtmlPageObject** out) override;
    HRESULT GetProperty(const char* name, cf::IValueObject** out) override;
    HRESULT GetChildCount(UINT* count) override;
    HRESULT GetElementById(const wchar_t* id, IHtmlPageObject** out) override;
    HRESULT GetPageObject(const char* name, IHtmlPageObject** out) override;
    HRESULT GetState(UINT* state) override;
    HRESULT InsertInto(IHtmlPageObject* parent, UINT position) override;
    HRESULT SetInnerHtml(const char* utf8, size_t length) override;
    HRESULT RemoveProperty(const char* name) override;
    HRESULT SetBoolProperty(const char* name, int value) override;
    HRESULT SetIntProperty(const char* name, int value) override;
    HRESULT SetStringProperty(const char* name, const wchar_t* text) override;
    HRESULT SetContent(const wchar_t* text) override;
    HRESULT SetText(const wchar_t* text, int length) override;
    HRESULT ChangeState(UINT set, UINT clear) override;
    // On the window's thread this dispatches messages while a promise is pending, so other
    // handlers can run before it returns.
    HRESULT CallScriptResult(const char* name, const JsonRecord& arguments, bool spread, JsonRecord& result) override;
    HRESULT RunScript(const char* name) override;
    HRESULT CallScript(const char* name, const JsonRecord& arguments, bool spread) override;
    HRESULT GetText(cf::IValueObject** out) override;
    HRESULT GetIntValue(int* value) override;
    HRESULT SetValue(const JsonRecord& value) override;
    HRESULT GetListPart(HtmlListPart part, IHtmlPageObject** out) override;
    HRESULT GetRect(RECT* rect) override;
    HRESULT GetHwnd(HWND* window) override;
    HRESULT Refresh() override;

private:
    // Success means that the operation was passed on, not that the page has carried it out.
    template <class... Args>
    HRESULT Tell(const char* operation, const Args&... args) noexcept;

    // An answer of null means "not there".
    template <class Out, class... Args>
    HRESULT Ask(const char* operation, Out* out, const Args&... args) noexcept;

    // Shared by the objects of one page, which InsertInto recognizes by it.
    const std::shared_ptr<CPageChannel> m_spChannel;
    const ElementHandle m_eElement;
};
