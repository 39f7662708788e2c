#pragma once

#include <cf/Handle.h>
#include <cf/Ref.h>

#include <wincodec.h>

#include <string>

namespace closers
{
inline void Bitmap(HBITMAP bitmap) noexcept
{
    DeleteObject(bitmap);
}
} // namespace closers

// One picture of a page, in device pixels with premultiplied alpha.
struct Frame
{
    Unique<HBITMAP, closers::Bitmap> bitmap;
    SIZE size = {};
};

HRESULT DecodePng(IWICImagingFactory& imaging, std::string png, Frame& frame);
