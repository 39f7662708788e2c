/*
 * Copies a rectangle of the screen into memory, one DWORD a pixel and the top row first.
 * WhenAtRest repeats this until the picture stops changing, and the other methods work on the
 * stored pixels alone, so they do not touch the screen again.
 */
#include "host/desktop/Screenshot.h"

#include <cf/Guard.h>
#include <cf/Paths.h>
#include <cf/Ref.h>
#include <cf/Sync.h>

#include <wincodec.h>

// The vector's size comes from the two members before it, so the class must declare those first.
// An empty rectangle gives no pixels.
CScreenshot::CScreenshot(const RECT& rect)
    : m_nWidth(rect.right - rect.left), m_nHeight(rect.bottom - rect.top), m_pixels(m_nWidth * m_nHeight)
{
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, m_nWidth, m_nHeight);
    const ScopeExit release([&] { DeleteDC(memory), DeleteObject(bitmap), ReleaseDC(nullptr, screen); });

    const HGDIOBJ original = SelectObject(memory, bitmap);
    // CAPTUREBLT brings in layered windows, which a plain copy may miss.
    BitBlt(memory, 0, 0, m_nWidth, m_nHeight, screen, rect.left, rect.top, SRCCOPY | CAPTUREBLT);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, original);

    // The negative height asks for the top row first. At 32 bits a pixel the rows need no padding,
    // so the data fits the vector exactly.
    BITMAPINFO topDown = {{.biSize = sizeof(BITMAPINFOHEADER),
                           .biWidth = m_nWidth,
                           .biHeight = -m_nHeight,
                           .biPlanes = 1,
                           .biBitCount = 32}};
    GetDIBits(memory, bitmap, 0, m_nHeight, m_pixels.data(), &topDown, DIB_RGB_COLORS);
}

CScreenshot CScreenshot::WhenAtRest(HWND window)
{
    constexpr DWORD POLL_MS = 20;
    constexpr ULONGLONG REST_MS = 250;
    constexpr ULONGLONG LONGEST_MS = 3000;

    const ULONGLONG start = GetTickCount64();
    ULONGLONG changed = start;
    CScreenshot last({});
    for (;;)
    {
        RECT rect = {};
        GetWindowRect(window, &rect);
        const ULONGLONG now = GetTickCount64();
        // The exchange stores the new picture and returns the previous one, which is then compared
        // with the new. The first round compares with an empty picture.
        if (std::exchange(last, CScreenshot(rect)) != last)
            changed = now;
        // After a last change at 400 ms, the first poll past 650 returns. A window that never
        // rests is returned as it looks just after 3000 ms.
        if (now - changed > REST_MS || now - start > LONGEST_MS)
            return last;
        cf::CWaiter::Wait({}, POLL_MS);
    }
}

COLORREF CScreenshot::FirstPixel() const
{
    // Throws if the picture has no pixels.
    const auto pixel = std::bit_cast<RGBQUAD>(m_pixels.at(0));
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

bool CScreenshot::IsPlain() const
{
    // Plain means that no two neighbours differ, which also holds for a single pixel and for none.
    return std::ranges::adjacent_find(m_pixels, std::not_equal_to()) == m_pixels.end();
}

HRESULT CScreenshot::Save(const CStringW& pngPath) const
{
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const ScopeExit leave([&] {
        // If the thread already has another apartment type, the call above fails and must not be
        // balanced. The guard precedes the Refs, so they are released before COM is left.
        if (SUCCEEDED(apartment))
            CoUninitialize();
    });

    Ref<IWICImagingFactory> imaging;
    RETURN_IF_FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      imaging.PutVoid()));
    const UINT stride = m_nWidth * sizeof(DWORD);
    // WIC wants a writable buffer, and this method is const.
    std::vector<DWORD> pixels = m_pixels;
    Ref<IWICBitmap> bitmap;
    RETURN_IF_FAILED(imaging->CreateBitmapFromMemory(m_nWidth, m_nHeight, GUID_WICPixelFormat32bppBGR, stride,
                                                     stride * m_nHeight, reinterpret_cast<BYTE*>(pixels.data()),
                                                     &bitmap));

    Ref<IWICStream> file;
    RETURN_IF_FAILED(cf::ReplaceWholeFile(pngPath, {}));
    RETURN_IF_FAILED(imaging->CreateStream(&file));
    RETURN_IF_FAILED(file->InitializeFromFilename(pngPath, GENERIC_WRITE));
    Ref<IWICBitmapEncoder> encoder;
    RETURN_IF_FAILED(imaging->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder));
    RETURN_IF_FAILED(encoder->Initialize(file.Get(), WICBitmapEncoderNoCache));

    Ref<IWICBitmapFrameEncode> frame;
    RETURN_IF_FAILED(encoder->CreateNewFrame(&frame, nullptr));
    RETURN_IF_FAILED(frame->Initialize(nullptr));
    // Not const, because SetPixelFormat writes back the format that the encoder chose. Without an
    // alpha channel the unused fourth byte cannot make the image transparent.
    WICPixelFormatGUID opaque = GUID_WICPixelFormat24bppBGR;
    RETURN_IF_FAILED(frame->SetPixelFormat(&opaque));
    RETURN_IF_FAILED(frame->WriteSource(bitmap.Get(), nullptr));
    // The frame has to be committed before the encoder, whose own commit completes the file.
    RETURN_IF_FAILED(frame->Commit());
    return encoder->Commit();
}
