#pragma once

#include <cf/CountedObject.h>
#include <cf/Ipc.h>
#include <cf/Sync.h>

#include <deque>

// Plays the suite's main window process: it shows the cards that other processes hand over, on the thread that
// opened it, which has to dispatch messages.
class CMainWindow final : public CCountedObject<cf::IIpcMessageHandler>
{
public:
    void Open();
    void Close();

    HRESULT OnMessage(const GUID& id, const wchar_t* source, cf::IObject* body) override;

private:
    static LRESULT CALLBACK OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ShowNextCard();

    HWND m_hWnd = nullptr;
    Ref<cf::IIpcServerChannel> m_spChannel;
    std::optional<cf::CEvent> m_ready;

    cf::CCriticalSection m_lock;
    std::deque<CProperties> m_requests;
};
