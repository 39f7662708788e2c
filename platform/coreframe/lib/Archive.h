#pragma once

#include <cf/Persist.h>

// The archive's bytes. An object is its tag and then, by tag:
//   Collection    a count, and per entry its key, its type and its value
//   List          a count and the objects
//   Text, Number, Buffer   the value
//   Serializable  its object id and whatever its Save writes
// Numbers are little-endian, and a text or a block of bytes follows its 32-bit length.
namespace cf
{
enum class ObjectTag : BYTE
{
    Null,
    Collection,
    List,
    Text,
    Number,
    Buffer,
    Serializable,
};

// Bounds the stack for hostile input, and ends the walk of a collection that contains itself.
inline constexpr int MAX_ARCHIVE_DEPTH = 32;

// The bytes that a bool or an integer of that type takes; 0 for any other type.
constexpr size_t IntegerSize(ValueType type) noexcept
{
    constexpr size_t SIZES[] = {0, 1, 1, 1, 2, 2, 4, 4, 8, 8};
    return type <= ValueType::UInt64 ? SIZES[static_cast<size_t>(type)] : 0;
}
} // namespace cf
