#pragma once

#include <atlstr.h>

#include <vector>

// The pixels of a rectangle of the screen.
class CScreenshot
{
public:
    explicit CScreenshot(const RECT& rect);

    // Of the window once it has looked the same for a moment, or after a few seconds if it never does.
    static CScreenshot WhenAtRest(HWND window);

    COLORREF FirstPixel() const;
    bool IsPlain() const; // of one colour

    // Creates the folders that are missing.
    HRESULT Save(const CStringW& pngPath) const;

    bool operator==(const CScreenshot&) const = default;

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<DWORD> m_pixels;
};
