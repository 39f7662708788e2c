#include <atlstr.h>

#include <atlexcept.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cwchar>
#include <memory>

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
} // namespace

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
