#pragma once

#include <string>

// Text on its way into a page, as UTF-16, with " & ' < > written as entities. A null text is the empty text.
class HtmlTextBufferW
{
public:
    explicit HtmlTextBufferW(const wchar_t* text = nullptr) { AppendEscaped(text); }

    HtmlTextBufferW& AppendEscaped(const wchar_t* text);
    const wchar_t* CStr() const noexcept { return m_sText.c_str(); }

private:
    std::wstring m_sText;
};

// The same as UTF-8. An unpaired surrogate, which a file name may hold, becomes U+FFFD.
class HtmlTextBuffer
{
public:
    explicit HtmlTextBuffer(const wchar_t* text = nullptr) { AppendEscaped(text); }

    // For what is markup already.
    static HtmlTextBuffer FromRawText(const wchar_t* text);

    HtmlTextBuffer& AppendEscaped(const wchar_t* text);
    HtmlTextBuffer& AppendRaw(const wchar_t* text);

    const char* CStr() const noexcept { return m_sText.c_str(); }
    size_t Length() const noexcept { return m_sText.size(); }

private:
    std::string m_sText;
};
