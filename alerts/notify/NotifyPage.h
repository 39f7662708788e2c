#pragma once

#include <cf/Properties.h>
#include <crv/HtmlPage.h>

// A number that goes onto the page's body. Callers store -1 to say that there is none.
std::optional<DWORD> ReadMark(const CProperties& data, Property<DWORD> key);

// Writes a notification's data into the standard page. It lives for one fill or one update.
class CNotifyPage
{
public:
    CNotifyPage(CProperties data, IHtmlPage& page, IHtmlPageObject& body) noexcept
        : m_data(std::move(data)), m_page(page), m_body(body)
    {
    }

    // The fill's first part, apart so that the idle watcher can start between the marks and the rest.
    void ShowMarks() const;
    HRESULT Fill() const;
    void Update() const;

private:
    void SetExtent(const wchar_t* name, Property<DWORD> key) const;
    HRESULT FillText() const;
    HRESULT UpdateText() const;
    HRESULT SetProgress(DWORD percent) const;
    HRESULT FillCheckBox() const;
    HRESULT UpdateHelpLink() const;
    HRESULT ShowCloseButton() const;
    HRESULT SetElementText(const char* id, const CStringW& text) const;
    HRESULT SetElementShown(const char* id, bool shown) const;

    const CProperties m_data;
    IHtmlPage& m_page;
    IHtmlPageObject& m_body;
};
