#pragma once

#include "alerts/popup/PopupButtons.h"
#include "module/ResourceModuleList.h"

#include <cf/Properties.h>
#include <crv/HtmlHostWindow.h>
#include <crv/HtmlPage.h>

// Fills a freshly loaded popup page from the alert's properties, on the dialog's thread.
class CPopupPageBuilder
{
public:
    struct Context
    {
        const CProperties& alert;
        IHtmlPage& page;
        IHtmlPageObject& body;
        IHtmlHostWindow& window;
        IHtmlResourceFinder& finder;
        CResourceModuleList& dynamicResources;
    };

    explicit CPopupPageBuilder(const Context& context);

    // A section that fails is traced and left out, so that the user still gets the buttons.
    void Build();

private:
    HRESULT SetProductTypeAttributes();
    HRESULT BuildCaption();
    HRESULT BuildIcon();
    HRESULT BuildWidth();
    HRESULT BuildThreatArea();
    HRESULT BuildHelpLink();
    HRESULT BuildTitleAndBrief();
    HRESULT BuildDetailsTable();
    HRESULT BuildPrompt();
    HRESULT BuildActionDropdown();
    HRESULT BuildCheckbox();
    HRESULT BuildButtons();
    HRESULT BuildCountdown();

    void AddImage(const char* attribute, Property<HMODULE> moduleKey, Property<DWORD> idKey);
    HRESULT RestrictClosing(const ButtonLayout& layout);
    bool IsMessageBox() const { return m_sThreatArea.IsEmpty(); }

    // Shows the element with that text, or hides it when there is none.
    HRESULT ShowText(const wchar_t* id, const CStringW& text);

    const CProperties& m_alert;
    IHtmlPage& m_page;
    IHtmlPageObject& m_body;
    IHtmlHostWindow& m_window;
    IHtmlResourceFinder& m_finder;
    CResourceModuleList& m_dynamicResources;
    const CStringW m_sThreatArea;
};
