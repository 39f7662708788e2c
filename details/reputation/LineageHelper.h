#pragma once

#include <cf/Properties.h>
#include <cf/Thread.h>

// Finds out on a card's job queue where its file came from. It adds the lineage facts and their markup to the
// card data and posts WMU_FILEINFO_READY to the card's window.
class CLineageHelper final : public cf::CJob
{
public:
    void SetWindow(HWND window);

    // The card data, which also name the file. Without any, a job that is running delivers nothing.
    HRESULT SetSink(const CProperties& card);

    void Run(const cf::CEvent& stop) override;

private:
    CProperties Card() const;
    HRESULT Gather(const cf::CEvent& stop);
    void Deliver(const CProperties& results) const;

    cf::CCriticalSection m_lock;
    HWND m_hWnd = nullptr;
    CProperties m_card;
};
