#pragma once

#include <cf/CountedObject.h>
#include <crv/HtmlDocument.h>

// A host window that answers for a window without a handle, and counts what else it is asked to do.
struct CHandlelessHost final : CCountedObject<IHtmlHostWindow>
{
    HRESULT GetHwnd(HWND* window) override
    {
        *window = nullptr;
        return S_OK;
    }

    HRESULT RegisterMessageMap(CMessageMap*) override { return S_OK; }
    HRESULT SetCloseRestricted(bool) override { return Asked(); }
    HRESULT EndDialog(int) override { return Asked(); }
    HRESULT SetWindowIconFromResource(UINT, HtmlIconSize, IHtmlResourceFinder*) override { return Asked(); }
    HRESULT SetWindowPos(HWND, int, int, int, int, UINT) override { return Asked(); }
    HRESULT SetWindowText(const wchar_t*) override { return Asked(); }
    HRESULT ShowWindow(int) override { return Asked(); }
    HRESULT PostMessage(UINT, WPARAM, LPARAM) override { return Asked(); }
    HRESULT SetWindowIcon(HICON, HtmlIconSize) override { return Asked(); }
    HRESULT GetWindowRect(RECT*) override { return Asked(); }
    HRESULT GetWidth(int*) override { return Asked(); }
    HRESULT GetHeight(int*) override { return Asked(); }

    HRESULT Asked()
    {
        ++requests;
        return S_OK;
    }

    int requests = 0;
};
