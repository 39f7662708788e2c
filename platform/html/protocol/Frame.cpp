/*
 * Decodes a PNG held in memory into a bitmap that GDI can draw, by way of a WIC stream, decoder
 * and converter.
 */
#include "Frame.h"

#include <cf/Guard.h>

namespace
{
HRESULT CopyToBitmap(IWICBitmapSource& pixels, Frame& frame)
{
    UINT width = 0;
    UINT height = 0;
    RETURN_IF_FAILED(pixels.GetSize(&width, &height));
    frame.size = {static_cast<LONG>(width), static_cast<LONG>(height)};

    // The negative height puts the top row first, the order in which WIC copies; a positive one
    // would turn the picture upside down.
    const BITMAPINFO topDown = {{.biSize = sizeof(BITMAPINFOHEADER),
                                 .biWidth = frame.size.cx,
                                 .biHeight = -frame.size.cy,
                                 .biPlanes = 1,
                                 .biBitCount = sizeof(RGBQUAD) * CHAR_BIT}};
    void* bits = nullptr;
    frame.bitmap.Reset(CreateDIBSection(nullptr, &topDown, DIB_RGB_COLORS, &bits, nullptr, 0));
    RETURN_LAST_ERROR_IF(!frame.bitmap);

    // Four bytes a pixel keep each row on the 4-byte boundary that a DIB needs, without padding:
    // 101 pixels take 404 bytes.
    const UINT stride = width * sizeof(RGBQUAD);
    return pixels.CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits));
}
} // namespace

HRESULT DecodePng(IWICImagingFactory& imaging, std::string png, Frame& frame)
{
    Ref<IWICStream> stream;
    RETURN_IF_FAILED(imaging.CreateStream(&stream));
    // The stream reads from the string without copying it, so `png` must live until the pixels
    // have been copied.
    RETURN_IF_FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size())));

    Ref<IWICBitmapDecoder> decoder;
    RETURN_IF_FAILED(imaging.CreateDecoder(GUID_ContainerFormatPng, nullptr, &decoder));
    RETURN_IF_FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand));

    Ref<IWICBitmapFrameDecode> picture;
    RETURN_IF_FAILED(decoder->GetFrame(0, &picture));

    Ref<IWICFormatConverter> premultiplied;
    RETURN_IF_FAILED(imaging.CreateFormatConverter(&premultiplied));
    RETURN_IF_FAILED(premultiplied->Initialize(picture.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                               nullptr, 0, WICBitmapPaletteTypeCustom));
    // WIC converts on demand, so damaged picture data may fail only here. The frame is valid only
    // on success.
    return CopyToBitmap(*premultiplied, frame);
}
