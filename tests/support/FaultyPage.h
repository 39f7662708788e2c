#pragma once

#include "tests/support/SharedLog.h"

#include <cf/CountedObject.h>
#include <crv/HtmlPage.h>

// The faults that no page of our engine has.
struct PageFaults
{
    std::string refusesValueOf;

    // Some engines answer a lookup that finds nothing with success and no element.
    std::vector<std::string> lacks;

    // And a read of nothing with success and no value.
    bool readsNothing = false;

    // A page script that fails, wherever it is called.
    std::string refusesScript;
};

// Takes every call and notes what each element is asked to find and set up with, but has the faults that it is given.
// Its elements are made as they are asked for.
class CFaultyPage final : public CCountedObject<IHtmlPageObject>
{
public:
    using Log = std::shared_ptr<CSharedLog<std::string>>;

    CFaultyPage(std::string element, PageFaults faults, Log log)
        : m_element(std::move(element)), m_faults(std::move(faults)), m_log(std::move(log))
    {
    }

    HRESULT QuerySelector(const char* selector, IHtmlPageObject** out) override { return Find(selector, out); }
    HRESULT GetPageObject(const char* name, IHtmlPageObject** out) override { return Find(name, out); }
    HRESULT SetValue(const JsonRecord&) override
    {
        return m_element == m_faults.refusesValueOf ? E_FAIL : Note("value");
    }
    HRESULT SetText(const wchar_t* text, int) override { return Note("text " + ToUtf8(text)); }
    HRESULT ChangeState(UINT set, UINT clear) override
    {
        return Note("state " + std::to_string(set) + " " + std::to_string(clear));
    }

    HRESULT AppendHtml(const char*, size_t) override { return S_OK; }
    HRESULT CreateChild(const char*, const wchar_t*, IHtmlPageObject**) override { return E_NOTIMPL; }
    HRESULT GetProperty(const char*, cf::IValueObject** out) override { return Read(out); }
    HRESULT GetChildCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetElementById(const wchar_t* id, IHtmlPageObject** out) override { return Find(ToUtf8(id).c_str(), out); }
    HRESULT GetState(UINT*) override { return E_NOTIMPL; }
    HRESULT InsertInto(IHtmlPageObject*, UINT) override { return E_NOTIMPL; }
    HRESULT SetInnerHtml(const char*, size_t) override { return S_OK; }
    HRESULT RemoveProperty(const char*) override { return S_OK; }
    HRESULT SetBoolProperty(const char*, int) override { return S_OK; }
    HRESULT SetIntProperty(const char*, int) override { return S_OK; }
    HRESULT SetStringProperty(const char*, const wchar_t*) override { return S_OK; }
    HRESULT SetContent(const wchar_t* text) override { return SetText(text, -1); }
    HRESULT CallScriptResult(const char*, const JsonRecord&, bool, JsonRecord&) override { return E_NOTIMPL; }
    HRESULT RunScript(const char* name) override { return name == m_faults.refusesScript ? E_FAIL : S_OK; }
    HRESULT CallScript(const char* name, const JsonRecord&, bool) override
    {
        return name == m_faults.refusesScript ? E_FAIL : Note("script " + std::string(name));
    }
    HRESULT GetText(cf::IValueObject** out) override { return Read(out); }
    HRESULT GetIntValue(int*) override { return E_NOTIMPL; }
    HRESULT GetListPart(HtmlListPart, IHtmlPageObject**) override { return E_NOTIMPL; }
    HRESULT GetRect(RECT*) override { return E_NOTIMPL; }
    HRESULT GetHwnd(HWND*) override { return E_NOTIMPL; }
    HRESULT Refresh() override { return S_OK; }

private:
    HRESULT Find(const char* element, IHtmlPageObject** out) const
    {
        Note("find " + std::string(element));
        *out = std::ranges::count(m_faults.lacks, element) != 0
                   ? nullptr
                   : MakeObject<CFaultyPage>(element, m_faults, m_log).Detach();
        return S_OK;
    }

    HRESULT Read(cf::IValueObject** out) const
    {
        if (!m_faults.readsNothing)
            return E_NOTIMPL;
        *out = nullptr;
        return S_OK;
    }

    HRESULT Note(const std::string& setUp) const
    {
        m_log->Add(m_element + " " + setUp);
        return S_OK;
    }

    const std::string m_element;
    const PageFaults m_faults;
    const Log m_log;
};
