#pragma once

#include "TestSupport.h"

#include <nlohmann/json.hpp>

// The folders of the browsers that a process of this test has started; some may have gone since.
std::vector<CStringW> BrowserFolders(DWORD processId);

// A DevTools client of the page in one window, through the port that inspected-browser.sh opens.
class CPageInspector
{
public:
    // Null when the window has no page (yet).
    static std::unique_ptr<CPageInspector> Attach(HWND window);
    ~CPageInspector();

    // Waits for a promise. Nothing when the page has gone; a script that throws fails the test.
    std::optional<nlohmann::json> Evaluate(const std::string& script);

    // Ends the page's renderer as a crash would.
    void Crash();

private:
    bool Connect(const CStringW& browserFolder);
    bool AttachToPage(HWND window);
    std::optional<nlohmann::json> Call(const char* method, nlohmann::json parameters);
    bool SendMessageText(const std::string& text) const;
    std::optional<std::string> ReceiveMessageText() const;
    bool Receive(std::string& bytes, size_t count) const;

    UINT_PTR m_nSocket = ~UINT_PTR{};
    std::string m_sSession;
    int m_nLastCall = 0;
};
