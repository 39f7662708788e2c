#pragma once

#include <cf/CountedObject.h>
#include <crv/HtmlDocument.h>

// The engine's side of a window of the test's own: it does what it is asked without drawing anything. What the
// document posts goes where the kind of host says.
class CQuietHost : public CCountedObject<IHtmlHostWindow>
{
public:
    explicit CQuietHost(HWND window) : m_hWnd(window) {}

    HRESULT RegisterMessageMap(CMessageMap* map) override
    {
        m_map = map;
        return S_OK;
    }
    HRESULT GetHwnd(HWND* window) override
    {
        *window = m_hWnd;
        return S_OK;
    }

    HRESULT SetCloseRestricted(bool) override { return S_OK; }
    HRESULT EndDialog(int) override { return S_OK; }
    HRESULT SetWindowIconFromResource(UINT, HtmlIconSize, IHtmlResourceFinder*) override { return S_OK; }
    HRESULT SetWindowPos(HWND, int, int, int, int, UINT) override { return S_OK; }
    HRESULT SetWindowText(const wchar_t*) override { return S_OK; }
    HRESULT ShowWindow(int) override { return S_OK; }
    HRESULT SetWindowIcon(HICON, HtmlIconSize) override { return S_OK; }
    HRESULT GetWindowRect(RECT*) override { return E_NOTIMPL; }
    HRESULT GetWidth(int*) override { return E_NOTIMPL; }
    HRESULT GetHeight(int*) override { return E_NOTIMPL; }

protected:
    // Whether the document's message map of that id took the message.
    bool Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD mapId = 0) const
    {
        return m_map && m_map->ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, mapId);
    }

    const HWND m_hWnd;

private:
    CMessageMap* m_map = nullptr;
};
