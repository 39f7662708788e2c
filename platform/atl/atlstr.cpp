#include <atlstr.h>

#include <atlexcept.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>

namespace ATL
{
namespace
{
constexpr size_t MAX_MESSAGE_INSERTS = 99;

size_t Clamped(int value, size_t limit) noexcept
{
    return std::min(static_cast<size_t>(std::max(value, 0)), limit);
}

int AsPosition(size_t position) noexcept
{
    return position == std::wstring::npos ? -1 : static_cast<int>(position);
}

constexpr std::wstring_view PRINT_FLAGS = L"-+ #0";
constexpr std::wstring_view DIGITS = L"0123456789";
constexpr size_t MAX_INSERT_DIGITS = 2;
constexpr size_t DECIMAL_BASE = 10;

class CTemplateReader
{
public:
    explicit CTemplateReader(std::wstring_view text) noexcept : m_text(text) {}

    // Past the next `character`; false when there is none.
    bool SkipPast(wchar_t character) noexcept
    {
        const size_t found = m_text.find(character, m_position);
        m_position = found == std::wstring_view::npos ? m_text.size() : found + 1;
        return found != std::wstring_view::npos;
    }

    bool Take(std::wstring_view prefix) noexcept
    {
        if (!m_text.substr(m_position).starts_with(prefix))
            return false;
        m_position += prefix.size();
        return true;
    }

    std::wstring_view TakeAny(std::wstring_view characters, size_t limit = std::wstring_view::npos) noexcept
    {
        const size_t start = m_position;
        while (m_position < m_text.size() && m_position - start < limit &&
               characters.find(m_text[m_position]) != std::wstring_view::npos)
            ++m_position;
        return m_text.substr(start, m_position - start);
    }

    wchar_t Next() noexcept { return m_position < m_text.size() ? m_text[m_position++] : L'\0'; }

private:
    std::wstring_view m_text;
    size_t m_position = 0;
};

enum class ConversionSize
{
    Plain,
    Short,
    Long,
    Wide,
};

ConversionSize TakeSize(CTemplateReader& reader) noexcept
{
    if (reader.Take(L"I64") || reader.Take(L"ll"))
        return ConversionSize::Wide;
    if (reader.Take(L"I32"))
        return ConversionSize::Plain;
    if (reader.Take(L"I") || reader.Take(L"z") || reader.Take(L"j") || reader.Take(L"t"))
        return ConversionSize::Wide;
    if (reader.Take(L"h"))
        return reader.Take(L"h"), ConversionSize::Short;
    if (reader.Take(L"l") || reader.Take(L"w") || reader.Take(L"L"))
        return ConversionSize::Long;
    return ConversionSize::Plain;
}

// What a conversion reads, from its size on. Nothing for %n, and for what is no conversion.
std::optional<FormatKind> TakeConversion(CTemplateReader& reader) noexcept
{
    const ConversionSize size = TakeSize(reader);
    switch (reader.Next())
    {
    case L'd':
    case L'i':
    case L'o':
    case L'u':
    case L'x':
    case L'X':
        return size == ConversionSize::Wide ? FormatKind::WideInteger : FormatKind::Integer;
    case L'c':
    case L'C':
        return FormatKind::Integer;
    case L's':
        return size == ConversionSize::Short ? FormatKind::NarrowText : FormatKind::WideText;
    case L'S':
        return size == ConversionSize::Long ? FormatKind::WideText : FormatKind::NarrowText;
    case L'e':
    case L'E':
    case L'f':
    case L'F':
    case L'g':
    case L'G':
    case L'a':
    case L'A':
        return FormatKind::Floating;
    case L'p':
        return FormatKind::Pointer;
    default:
        return std::nullopt;
    }
}

bool Reads(FormatKind conversion, FormatKind argument) noexcept
{
    const auto isPointer = [](FormatKind kind) {
        return kind == FormatKind::Pointer || kind == FormatKind::WideText || kind == FormatKind::NarrowText;
    };
    return conversion == argument || (conversion == FormatKind::Pointer && isPointer(argument));
}

// A message insert's argument is a whole slot, so any size of number fills it.
bool ReadsInsert(FormatKind conversion, FormatKind argument) noexcept
{
    const auto isNumber = [](FormatKind kind) {
        return kind == FormatKind::Integer || kind == FormatKind::WideInteger;
    };
    return Reads(conversion, argument) || (isNumber(conversion) && isNumber(argument));
}
} // namespace

bool FitsPrintTemplate(const wchar_t* format, std::initializer_list<FormatKind> arguments) noexcept
{
    CTemplateReader reader(format ? format : L"");
    const FormatKind* argument = arguments.begin();
    const auto fits = [&](std::optional<FormatKind> conversion) {
        if (!conversion || argument == arguments.end())
            return false;
        return Reads(*conversion, *argument++);
    };
    while (reader.SkipPast(L'%'))
    {
        if (reader.Take(L"%"))
            continue;
        reader.TakeAny(PRINT_FLAGS);
        if (reader.Take(L"*") && !fits(FormatKind::Integer))
            return false;
        reader.TakeAny(DIGITS);
        if (reader.Take(L".") && reader.Take(L"*") && !fits(FormatKind::Integer))
            return false;
        reader.TakeAny(DIGITS);
        if (!fits(TakeConversion(reader)))
            return false;
    }
    return true;
}

bool FitsMessageTemplate(const wchar_t* format, std::initializer_list<FormatKind> arguments) noexcept
{
    CTemplateReader reader(format ? format : L"");
    while (reader.SkipPast(L'%'))
    {
        const std::wstring_view digits = reader.TakeAny(DIGITS, MAX_INSERT_DIGITS);
        if (digits.empty())
        {
            reader.Next();
            continue;
        }
        size_t insert = 0;
        for (const wchar_t digit : digits)
            insert = insert * DECIMAL_BASE + static_cast<size_t>(digit - L'0');
        if (insert == 0)
            return true;

        std::optional<FormatKind> conversion = FormatKind::WideText;
        if (reader.Take(L"!"))
        {
            reader.TakeAny(PRINT_FLAGS);
            reader.TakeAny(DIGITS);
            if (reader.Take(L"."))
                reader.TakeAny(DIGITS);
            conversion = TakeConversion(reader);
            if (!reader.Take(L"!"))
                conversion.reset();
        }
        // An insert that is not passed reads an empty text (see ExpandMessage).
        if (!conversion || (insert <= arguments.size() && !ReadsInsert(*conversion, arguments.begin()[insert - 1])))
            return false;
    }
    return true;
}

wchar_t* CStringW::GetBuffer(int length)
{
    m_sText.resize(static_cast<size_t>(std::max(length, GetLength())));
    return m_sText.data();
}

void CStringW::ReleaseBuffer(int length)
{
    m_sText.resize(length < 0 ? wcsnlen(m_sText.data(), m_sText.size()) : Clamped(length, m_sText.size()));
}

int CStringW::CompareNoCase(const wchar_t* other) const noexcept
{
    return CompareStringOrdinal(GetString(), GetLength(), other ? other : L"", -1, TRUE) - CSTR_EQUAL;
}

int CStringW::Find(wchar_t character, int start) const noexcept
{
    return start < 0 ? -1 : AsPosition(m_sText.find(character, static_cast<size_t>(start)));
}

int CStringW::Find(const wchar_t* text, int start) const noexcept
{
    return start < 0 ? -1 : AsPosition(m_sText.find(text, static_cast<size_t>(start)));
}

int CStringW::ReverseFind(wchar_t character) const noexcept
{
    return AsPosition(m_sText.rfind(character));
}

CStringW CStringW::Right(int count) const
{
    return m_sText.substr(m_sText.size() - Clamped(count, m_sText.size()));
}

CStringW CStringW::Mid(int first, int count) const
{
    return m_sText.substr(Clamped(first, m_sText.size()), Clamped(count, m_sText.size()));
}

CStringW CStringW::Tokenize(const wchar_t* delimiters, int& position) const
{
    if (position >= 0)
        position = AsPosition(m_sText.find_first_not_of(delimiters, static_cast<size_t>(position)));
    if (position < 0)
        return {};

    const auto first = static_cast<size_t>(position);
    const size_t end = std::min(m_sText.find_first_of(delimiters, first), m_sText.size());
    position = static_cast<int>(end) + 1;
    return m_sText.substr(first, end - first);
}

CStringW& CStringW::TrimLeft(const wchar_t* characters)
{
    m_sText.erase(0, m_sText.find_first_not_of(characters));
    return *this;
}

CStringW& CStringW::TrimRight(const wchar_t* characters)
{
    const size_t last = m_sText.find_last_not_of(characters);
    m_sText.resize(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CStringW& CStringW::MakeLower()
{
    CharLowerBuffW(m_sText.data(), static_cast<DWORD>(m_sText.size()));
    return *this;
}

CStringW& CStringW::MakeUpper()
{
    CharUpperBuffW(m_sText.data(), static_cast<DWORD>(m_sText.size()));
    return *this;
}

int CStringW::Replace(const wchar_t* from, const wchar_t* to)
{
    const std::wstring_view wanted(from);
    if (wanted.empty())
        return 0;

    std::wstring result;
    int count = 0;
    size_t rest = 0;
    for (size_t hit; (hit = m_sText.find(wanted, rest)) != std::wstring::npos; rest = hit + wanted.size(), ++count)
        result.append(m_sText, rest, hit - rest).append(to);
    m_sText = std::move(result.append(m_sText, rest));
    return count;
}

CStringW& CStringW::Append(std::wstring_view text)
{
    m_sText += text;
    return *this;
}

// The system's own formatter: in the toolchain's standard one, %s means narrow text.
void CStringW::RefuseTemplate()
{
    AtlThrow(E_INVALIDARG);
}

std::wstring CStringW::Print(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = _vscwprintf(format, arguments);
    va_end(arguments);
    if (length < 0)
        AtlThrow(E_INVALIDARG);

    std::wstring text(static_cast<size_t>(length), L'\0');
    va_start(arguments, format);
    _vsnwprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    return text;
}

std::wstring CStringW::ExpandMessage(const wchar_t* format, std::initializer_list<DWORD_PTR> arguments)
{
    if (!*format)
        return {};

    // A translation that names one insert too many reads an empty text, not the stack.
    std::array<DWORD_PTR, MAX_MESSAGE_INSERTS> inserts;
    inserts.fill(reinterpret_cast<DWORD_PTR>(L""));
    std::copy_n(arguments.begin(), std::min(arguments.size(), inserts.size()), inserts.begin());

    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY, format, 0, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, reinterpret_cast<va_list*>(inserts.data()));
    const std::unique_ptr<wchar_t, decltype(&LocalFree)> owner(buffer, &LocalFree);
    return length ? std::wstring(buffer, length) : std::wstring();
}
} // namespace ATL
