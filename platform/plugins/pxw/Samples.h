#pragma once

#include "DataFile.h"

#include <pxw/Performance.h>

namespace pxw
{
// One series of the reputation file. Its newest sample counts as taken just now.
struct Samples
{
    DWORD interval = 0; // seconds, as the file has it
    cf::Bytes values;

    // The interval for arithmetic: never 0.
    DWORD Step() const noexcept;
};

// Those of the last `seconds`: of the whole computer, and of one file.
HRESULT ReadSystemSamples(uint64_t seconds, Samples& samples) noexcept;
HRESULT ReadProcessSamples(const CStringW& path, uint64_t seconds, Samples& samples) noexcept;

// How many samples of the file there are, without reading them: a value that the data file holds in a form that
// cannot be read is found only when they are read.
HRESULT CountProcessSamples(const CStringW& path, uint64_t seconds, size_t& count) noexcept;

// A list with one item, which reads its samples anew whenever it is asked for them.
Ref<cf::IObjectList> ListOfItem(DWORD kind, DWORD type, std::function<HRESULT(Samples&)> read);
} // namespace pxw
