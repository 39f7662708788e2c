#pragma once

#include "DataFile.h"

// Facts are kept in a collection, each under its number. These functions throw for a malformed record.
namespace pxw
{
template <class T>
constexpr Property<T> KeyOf(Fact fact) noexcept
{
    return {static_cast<DWORD>(fact)};
}

CProperties FactsOfRecord(const Json& record);

// The record's facts; where the file itself has something to say, it has the last word.
CProperties FactsOfFile(const KnownFile& file);
} // namespace pxw
