#pragma once

#include <cf/Properties.h>
#include <cf/Thread.h>

// Finds out on a card's job queue whether its file starts at logon, and posts RWM_STARTUPCHECKRESULT to the window.
class CStartupHelper final : public cf::CJob
{
public:
    explicit CStartupHelper(HWND window) noexcept : m_hWnd(window) {}

    HRESULT SetCollection(const CProperties& card);
    void Run(const cf::CEvent& stop) override;

private:
    const HWND m_hWnd;
    cf::CCriticalSection m_lock;
    CProperties m_card;
};
