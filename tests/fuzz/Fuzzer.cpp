/*
 * Runs a target first on the samples themselves, then on random mutations of them, and feeds
 * accepted mutations back as material for later ones. Everything travels as bytes in a
 * std::string; text is handled as bytes too, but in units of two, and turned back into UTF-16 just
 * before the target sees it. The random sequence depends on the seed and on which inputs the
 * target accepts, so a target must answer the same for the same input if a run is to be repeated.
 */
#include "Fuzzer.h"

#include <random>

namespace
{
constexpr uint64_t SHORT_RUN_INPUTS = 5'000;
constexpr size_t MAX_INPUT_SIZE = 8'192;
constexpr size_t MAX_DESCENDANTS = 256;
constexpr size_t MAX_EDITS = 4;
constexpr size_t MAX_PIECE_SIZE = 24;
constexpr size_t MAX_REPEATS = 400;

constexpr DWORD EDGE_NUMBERS[] = {0, 1, 0xFF, 0xD800, 0xDC00, 0xFFFF, 0x1000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

// An unset variable and one that does not start with a number both give 0, which means seed 0 and
// a run by count, not by time.
uint64_t EnvironmentNumber(const char* name)
{
    const char* text = getenv(name);
    return text ? strtoull(text, nullptr, 10) : 0;
}

// Edits whole units. Accepted inputs become parents in turn, so that a long run drifts far from the samples.
class CMutator
{
public:
    CMutator(std::vector<std::string> samples, size_t unit, uint64_t seed)
        : m_parents(std::move(samples)), m_nSamples(m_parents.size()), m_nUnit(unit), m_random(seed)
    {
    }

    std::string Next()
    {
        std::string input = Parent();
        for (size_t edits = 1 + Below(MAX_EDITS); edits > 0; --edits)
            Edit(input);
        return input.substr(0, MAX_INPUT_SIZE);
    }

    // Samples stay at the front and are not replaced. After 256 descendants, a new one takes the
    // place of a random older one, which bounds the memory of a long run.
    void Keep(std::string input)
    {
        if (m_parents.size() < m_nSamples + MAX_DESCENDANTS)
            m_parents.push_back(std::move(input));
        else
            m_parents[m_nSamples + Below(MAX_DESCENDANTS)] = std::move(input);
    }

private:
    enum class Change
    {
        FlipBit,
        WriteEdgeNumber,
        Erase,
        Splice,
        Overwrite,
        RepeatOrCut,
        Count,
    };

    // The limit must not be 0, so there must be at least one sample.
    size_t Below(size_t limit) { return m_random() % limit; }
    // A multiple of the unit from 0 up to and including the most: with unit 2 and most 7 it is 0,
    // 2, 4 or 6. This keeps edits on whole characters.
    size_t Length(size_t most) { return Below(most / m_nUnit + 1) * m_nUnit; }
    // Half of the draws take a sample for certain, so the originals keep their weight however many
    // descendants there are.
    const std::string& Parent() { return m_parents[Below(Below(2) ? m_nSamples : m_parents.size())]; }

    std::string Piece()
    {
        const std::string& parent = Parent();
        const size_t start = Length(parent.size());
        return parent.substr(start, Length(MAX_PIECE_SIZE));
    }

    std::string Repeated(const std::string& piece)
    {
        std::string run;
        // The inner draw makes short runs likelier than long ones. The longest, 399 pieces of 24
        // bytes, exceeds the input limit and is cut in Next().
        for (size_t count = Below(1 + Below(MAX_REPEATS)); count > 0; --count)
            run += piece;
        return run;
    }

    void Edit(std::string& input)
    {
        // At most the input's size, which insert, replace and erase accept as a position; there, a
        // replacement appends.
        const size_t at = Length(input.size());
        const std::string piece = Piece();
        const DWORD number = EDGE_NUMBERS[Below(std::size(EDGE_NUMBERS))];
        switch (static_cast<Change>(Below(static_cast<size_t>(Change::Count))))
        {
        case Change::FlipBit:
            if (!input.empty())
            {
                char& byte = input[Below(input.size())];
                byte = static_cast<char>(static_cast<unsigned char>(byte) ^ (1U << Below(CHAR_BIT)));
            }
            break;
        case Change::WriteEdgeNumber:
            input.replace(at, sizeof(number), reinterpret_cast<const char*>(&number), sizeof(number));
            break;
        case Change::Erase:
            input.erase(at, piece.size());
            break;
        case Change::Splice:
            input.insert(at, piece);
            break;
        case Change::Overwrite:
            input.replace(at, piece.size(), piece);
            break;
        default:
            input = Below(2) ? input.insert(at, Repeated(piece)) : input.substr(0, at);
        }
    }

    // Declared before m_nSamples, whose initializer reads the size of this vector after the
    // samples have moved in.
    std::vector<std::string> m_parents;
    const size_t m_nSamples;
    const size_t m_nUnit;
    std::mt19937_64 m_random;
};

void Run(const std::vector<std::string>& samples, size_t unit, const FuzzTarget& target)
{
    for (const std::string& sample : samples)
        ASSERT_TRUE(target(sample)) << "A sample is refused: " << ToHex(AsBytes(sample));

    const uint64_t seed = EnvironmentNumber("TOCSIN_FUZZ_SEED");
    const uint64_t seconds = EnvironmentNumber("TOCSIN_FUZZ_SECONDS");
    const ULONGLONG end = GetTickCount64() + seconds * 1'000;
    CMutator mutator(samples, unit, seed);
    uint64_t count = 0;
    uint64_t accepted = 0;
    for (; seconds ? GetTickCount64() < end : count < SHORT_RUN_INPUTS; ++count)
    {
        // In a block of just its size, so that the guarded build sees a read past its end.
        const std::string input = mutator.Next();
        const std::vector<char> block(input.begin(), input.end());
        if (target({block.data(), block.size()}))
        {
            ++accepted;
            mutator.Keep(input);
        }
        // A failed EXPECT inside the target does not end the loop, so this asks after each input
        // and prints the culprit in hex.
        ASSERT_FALSE(testing::Test::HasFailure()) << "Input " << count << ": " << ToHex(AsBytes(input));
    }
    printf("Seed %I64u: %I64u inputs, %I64u accepted\n", seed, count, accepted);
}
} // namespace

void Fuzz(std::vector<std::string> samples, const FuzzTarget& target)
{
    Run(samples, sizeof(char), target);
}

void FuzzText(std::initializer_list<std::wstring_view> samples, const std::function<bool(const CStringW&)>& target)
{
    std::vector<std::string> encoded;
    for (const std::wstring_view sample : samples)
        encoded.push_back(BytesOf(sample));

    Run(encoded, sizeof(wchar_t), [&](std::string_view input) {
        std::wstring text(input.size() / sizeof(wchar_t), L'\0');
        input.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
        // Only a pointer is passed, so the target's text ends at the first null character of the
        // input.
        return target(text.c_str());
    });
}

std::string BytesOf(std::span<const BYTE> bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::string BytesOf(std::wstring_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}

std::span<const BYTE> AsBytes(std::string_view input)
{
    return {reinterpret_cast<const BYTE*>(input.data()), input.size()};
}
