#pragma once

#include "Placement.h"
#include "protocol/Frame.h"

#include <atomic>
#include <optional>

// Puts a page's frames on the screen. The window takes each frame's size, and stays hidden until the first.
// For the dialog's thread, except Show and SetAnchor.
class CSurface
{
public:
    // Where a window is created: centred on its owner, or on the work area.
    static RECT InitialRect(HWND owner) noexcept;

    void Attach(HWND window) noexcept { m_hWnd = window; }
    bool IsLayered() const noexcept;

    // The largest page that fits the work area, in the page's own pixels.
    SIZE LargestPage() const noexcept;

    void Show(int command) noexcept;
    void ShowUnlessTold() noexcept;
    void SetAnchor(Anchor anchor) noexcept { m_eAnchor = anchor; }

    void Present(Frame frame) noexcept;
    void Fit() noexcept;
    bool IsDrawn() const noexcept { return m_bDrawn; }

    // Whether a message of this time stamp can be a reaction to what the window shows.
    bool WasDrawnAt(DWORD time) const noexcept;

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

private:
    static constexpr int NOT_TOLD = -1;

    SIZE WindowSize(SIZE client) const noexcept;
    void Paint(HDC target) const noexcept;
    void UpdateLayered() const noexcept;
    void HoldBackShowing(WINDOWPOS& change) noexcept;

    HWND m_hWnd = nullptr;
    Frame m_frame;
    DWORD m_nFirstDrawn = 0;
    bool m_bMinimized = false;
    std::atomic<bool> m_bDrawn = false;
    std::atomic<int> m_nShowCommand = NOT_TOLD;
    std::atomic<Anchor> m_eAnchor = Anchor::Centre;
};
