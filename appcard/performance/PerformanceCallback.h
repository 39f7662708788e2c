/*
 * Each call from the plugin is answered by at most one posted message, so the plugin's thread goes
 * on without waiting for the card's window.
 */
#pragma once

#include "tocsin/WindowMessages.h"

#include <cf/CountedObject.h>
#include <pxw/Performance.h>

// The wParam of RWM_PERFDATAREADY.
enum class PerfDataKind : int32_t
{
    Samples = 2,
    Passive = 3,
    History = 4,
};

// Turns the plugin's calls, which come on any thread, into messages for the card's window.
class CPerformanceCallback final : public CCountedObject<IPerfCallback>
{
public:
    CPerformanceCallback(HWND window, PerfDataKind kind) noexcept : m_hWnd(window), m_eKind(kind) {}

    bool OnStatus() override { return false; }
    bool OnRefresh() override { return Post(RWM_PERFREFRESH, 0); }

    bool OnDataReady() override
    {
        // A passive callback still passes on OnRefresh, but it posts no data message and answers
        // false here.
        return m_eKind != PerfDataKind::Passive && Post(RWM_PERFDATAREADY, static_cast<WPARAM>(m_eKind));
    }

private:
    void* FindInterface(const GUID& iid) override
    {
        return CImplements::FindInterface(iid == IID_PerfSampleCallback ? NULL_ID : iid);
    }

    // The window and the kind are const, so calls on several threads need no lock.
    bool Post(UINT message, WPARAM wParam) const noexcept
    {
        if (m_hWnd)
            PostMessageW(m_hWnd, message, wParam, 0);
        return m_hWnd != nullptr;
    }

    const HWND m_hWnd;
    const PerfDataKind m_eKind;
};
