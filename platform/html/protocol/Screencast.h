#pragma once

#include "Frame.h"
#include "PageSession.h"

#include <optional>

// Turns a page's stream of pictures into frames, on a thread of its own. Only the newest picture is kept, and
// only one of a size that was asked for: while the browser resizes, it also sends distorted ones.
class CScreencast
{
public:
    // `onFrame` runs on the decoding thread whenever TakeFrame has something new.
    HRESULT Start(CPageSession& page, std::function<void()> onFrame);
    void Stop() noexcept { m_decoder.Stop(); }

    // In the page's own pixels. No frame comes before the first call.
    void Resize(SIZE size);

    void OnPicture(Json& event);
    std::optional<Frame> TakeFrame() noexcept;

private:
    HRESULT DecodePictures(const cf::CEvent& stop, const std::function<void()>& onFrame);
    bool DecodeNewest(IWICImagingFactory& imaging);
    bool Accept(Frame frame);
    DWORD Patience() const noexcept;
    void Restart();
    void SendStart();

    CPageSession* m_pPage = nullptr;
    cf::CCriticalSection m_lock; // never held while sending: pictures arrive under the connection's lock
    std::vector<SIZE> m_sizes;   // asked for and not yet overtaken, oldest first
    bool m_bCaughtUp = true;     // a frame of the newest size has come
    bool m_bConfirmed = true;    // and one more has been asked for since
    DWORD m_nPatience = 0;
    std::string m_sPicture;
    std::optional<Frame> m_frame;
    cf::CEvent m_changed{cf::EventReset::Automatic};
    cf::CThread m_decoder;
};
