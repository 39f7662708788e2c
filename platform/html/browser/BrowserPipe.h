#pragma once

#include "BrowserProcess.h"

#include <cf/Thread.h>

#include <functional>
#include <string>

// Carries NUL-terminated messages to and from a browser, on a thread for each direction, so that a browser
// that has stopped reading blocks no caller. Its end kills the browser.
class CBrowserPipe
{
public:
    // Both run on the reading thread. `onEnd` comes once, when the browser has gone or `onMessage` has thrown.
    HRESULT Open(std::function<void(std::string_view)> onMessage, std::function<void()> onEnd);
    ~CBrowserPipe();

    // Messages that queue up while one is written go out together.
    void Send(std::string_view message);

private:
    void ReadMessages(const std::function<void(std::string_view)>& onMessage) const;
    void WriteMessages(const cf::CEvent& stop);
    std::string TakeUnsent() noexcept;

    BrowserProcess m_browser;
    cf::CCriticalSection m_lock;
    std::string m_sUnsent;
    cf::CEvent m_hasUnsent{cf::EventReset::Automatic};
    cf::CThread m_writer;
    cf::CThread m_reader;
};
