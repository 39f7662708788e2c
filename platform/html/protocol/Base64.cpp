/*
 * Converts bytes to Base64 text and back, gathering bits in a size_t whose overflowing high bits
 * are harmless because they have already been written out.
 */
#include "Base64.h"

#include <array>
#include <climits>

namespace
{
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int DIGIT_BITS = 6;
constexpr size_t GROUP_LENGTH = 4;

// Indexed by the unsigned character; one outside the alphabet, such as '=', holds npos.
constexpr auto DIGIT_VALUES = [] {
    std::array<size_t, UCHAR_MAX + 1> values = {};
    for (size_t character = 0; character < values.size(); ++character)
        values[character] = ALPHABET.find(static_cast<char>(character));
    return values;
}();
} // namespace

std::string ToBase64(std::string_view bytes)
{
    std::string text;
    size_t bits = 0;
    int count = 0;
    for (const unsigned char byte : bytes)
    {
        bits = bits << CHAR_BIT | byte;
        for (count += CHAR_BIT; count >= DIGIT_BITS;)
            text += ALPHABET[(bits >> (count -= DIGIT_BITS)) % ALPHABET.size()];
    }
    // One or two bytes left over leave 2 or 4 bits, filled up with zeros: "M" (77) gives 19 'T',
    // then 77 << 4 modulo 64 = 16 'Q', and two '=' complete "TQ==".
    if (count != 0)
        text += ALPHABET[(bits << (DIGIT_BITS - count)) % ALPHABET.size()];
    return text.append((GROUP_LENGTH - text.size() % GROUP_LENGTH) % GROUP_LENGTH, '=');
}

std::string FromBase64(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    size_t bits = 0;
    int count = 0;
    for (const unsigned char digit : text)
    {
        if (DIGIT_VALUES[digit] == ALPHABET.npos)
            break;
        bits = bits << DIGIT_BITS | DIGIT_VALUES[digit];
        // The 4 or 2 filler bits at the end never make a byte, and so are dropped.
        if ((count += DIGIT_BITS) >= CHAR_BIT)
            bytes += static_cast<char>(bits >> (count -= CHAR_BIT));
    }
    return bytes;
}
