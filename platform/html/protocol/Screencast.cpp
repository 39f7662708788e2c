/*
 * Keeps a page's size and its picture in step. Resize records the size and sends it to the page;
 * OnPicture stores the encoded picture and wakes the decoding thread. That thread decodes it,
 * accepts it only if it fits a recorded size, and reports the frame for TakeFrame to collect. When
 * nothing comes in time, it restarts the cast, and in the end gives the page up.
 */
#include "Screencast.h"

#include "Base64.h"

#include <algorithm>
#include <cmath>

namespace
{
// The browser sometimes drops the one picture that follows a resize. Starting the cast anew brings it;
// the wait doubles each time, so that a slow machine is not kept from ever finishing one.
constexpr DWORD FIRST_PATIENCE_MS = 120;
// With no picture at all, the waits run 120, 240 and so on to 7680 and 15360 ms; after the last,
// about 30 seconds in total, the page is given up.
constexpr DWORD LAST_PATIENCE_MS = 10'000;

// The right size does not prove that a picture was the last of a resize, and a still page sends no other.
constexpr DWORD CONFIRM_AFTER_MS = 400;

// Allows for rounding to whole device pixels: at a scale of 1.25, a width of 101 is 126.25, and
// both 126 and 127 pass.
bool Shows(const Frame& frame, SIZE page) noexcept
{
    return std::abs(frame.size.cx - page.cx * DeviceScale()) < 1 &&
           std::abs(frame.size.cy - page.cy * DeviceScale()) < 1;
}
} // namespace

HRESULT CScreencast::Start(CPageSession& page, std::function<void()> onFrame)
{
    // Set before the thread starts, which uses it without a lock. The page must outlive the
    // thread.
    m_pPage = &page;
    return m_decoder.Start(
        [this, onFrame = std::move(onFrame)](const cf::CEvent& stop) {
            if (FAILED(Guarded([&] { return DecodePictures(stop, onFrame); })))
                m_pPage->GiveUp(L"cannot be drawn");
        },
        cf::Apartment::MultiThreaded);
}

void CScreencast::Resize(SIZE size)
{
    cf::CSyncLock lock(m_lock);
    const bool isFirst = m_sizes.empty();
    if (!isFirst && m_sizes.back().cx == size.cx && m_sizes.back().cy == size.cy)
        return;
    // Recorded before the page hears of it, so that its picture is recognised however soon it
    // comes. The list is never empty again, so the cast is first started just once.
    m_sizes.push_back(size);
    m_bCaughtUp = false;
    m_bConfirmed = false;
    m_nPatience = FIRST_PATIENCE_MS;
    lock.Unlock();

    m_pPage->SetViewport(size);
    if (isFirst)
        SendStart();
    // Wakes a decoder that may be waiting without end, so that it takes up the new patience.
    m_changed.Set();
}

void CScreencast::OnPicture(Json& event)
{
    // Send would take the gather lock, which a listener must not do.
    m_pPage->SendAhead("Page.screencastFrameAck", {{"sessionId", event["sessionId"]}});

    const cf::CSyncLock lock(m_lock);
    // Replaces a picture that has not been decoded yet.
    m_sPicture = std::move(event["data"].get_ref<std::string&>());
    m_changed.Set();
}

std::optional<Frame> CScreencast::TakeFrame() noexcept
{
    const cf::CSyncLock lock(m_lock);
    return std::exchange(m_frame, std::nullopt);
}

HRESULT CScreencast::DecodePictures(const cf::CEvent& stop, const std::function<void()>& onFrame)
{
    Ref<IWICImagingFactory> imaging;
    RETURN_IF_FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      imaging.PutVoid()));
    // Stop comes first, so it wins when both are set.
    const HANDLE reasons[] = {stop.Handle(), m_changed.Handle()};
    for (;;)
    {
        const DWORD patience = Patience();
        const DWORD reason = WaitForMultipleObjects(std::size(reasons), reasons, FALSE, patience);
        if (reason == WAIT_OBJECT_0)
            return S_OK;

        if (reason == WAIT_TIMEOUT)
        {
            RETURN_HR_IF(HR_TIMEOUT, patience > LAST_PATIENCE_MS);
            Restart();
        }
        else if (DecodeNewest(*imaging))
        {
            onFrame();
        }
    }
}

bool CScreencast::DecodeNewest(IWICImagingFactory& imaging)
{
    cf::CSyncLock lock(m_lock);
    // Empty when only a resize woke the thread. Decoding is slow and runs without the lock.
    const std::string picture = std::exchange(m_sPicture, {});
    lock.Unlock();

    Frame frame;
    return !picture.empty() && SUCCEEDED(DecodePng(imaging, FromBase64(picture), frame)) && Accept(std::move(frame));
}

bool CScreencast::Accept(Frame frame)
{
    const cf::CSyncLock lock(m_lock);
    // Searched from the newest, so that after sizes A, B, A a picture of A counts as the latest.
    const auto shown = std::find_if(m_sizes.rbegin(), m_sizes.rend(), [&](SIZE size) { return Shows(frame, size); });
    if (shown == m_sizes.rend())
        return false;

    // Drops the sizes before the one shown: of A, B, C, a picture of B leaves B, C, and one of C
    // leaves C alone, which is caught up.
    m_sizes.erase(m_sizes.begin(), std::prev(shown.base()));
    m_bCaughtUp = m_sizes.size() == 1;
    m_frame = std::move(frame);
    return true;
}

DWORD CScreencast::Patience() const noexcept
{
    const cf::CSyncLock lock(m_lock);
    if (!m_bCaughtUp)
        return m_nPatience;
    return m_bConfirmed ? INFINITE : CONFIRM_AFTER_MS;
}

void CScreencast::Restart()
{
    cf::CSyncLock lock(m_lock);
    m_nPatience *= 2;
    // Only a restart after the newest size has come is the confirming one; then the wait has no
    // limit until the next resize.
    m_bConfirmed = m_bCaughtUp;
    lock.Unlock();

    m_pPage->Send("Page.stopScreencast");
    SendStart();
}

void CScreencast::SendStart()
{
    m_pPage->Send("Page.startScreencast", {{"format", "png"}, {"sendLastFrame", true}});
}
