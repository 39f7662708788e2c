#pragma once

#include <windows.h>

#include <compare>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace ATL
{
class CStringW;

// What a value becomes on its way through a printf-style argument list.
template <class T>
auto FormatArgument(const T& value) noexcept
{
    if constexpr (std::is_same_v<T, CStringW>)
        return value.GetString();
    else if constexpr (requires { value.c_str(); })
        return value.c_str();
    else if constexpr (std::is_enum_v<T>)
        return static_cast<std::underlying_type_t<T>>(value);
    else
    {
        static_assert(std::is_scalar_v<std::decay_t<T>>, "This type cannot be formatted");
        return value;
    }
}

// What a printf conversion reads from the argument list.
enum class FormatKind : unsigned char
{
    WideText,
    NarrowText,
    Integer,
    WideInteger,
    Floating,
    Pointer,
};

template <class T>
constexpr FormatKind FormatKindOf() noexcept
{
    using Value = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Value, const wchar_t*> || std::is_same_v<Value, wchar_t*>)
        return FormatKind::WideText;
    else if constexpr (std::is_same_v<Value, const char*> || std::is_same_v<Value, char*>)
        return FormatKind::NarrowText;
    else if constexpr (std::is_floating_point_v<Value>)
        return FormatKind::Floating;
    else if constexpr (std::is_pointer_v<Value> || std::is_null_pointer_v<Value>)
        return FormatKind::Pointer;
    else
        return sizeof(Value) > sizeof(int) ? FormatKind::WideInteger : FormatKind::Integer;
}

// Whether a printf template (%s, %I64d) or a message template (%1, %2!d!) reads each argument as what it is.
bool FitsPrintTemplate(const wchar_t* format, std::initializer_list<FormatKind> arguments) noexcept;
bool FitsMessageTemplate(const wchar_t* format, std::initializer_list<FormatKind> arguments) noexcept;

template <class... Args>
bool FitsPrintTemplate(const wchar_t* format, const Args&... args) noexcept
{
    return FitsPrintTemplate(format, {FormatKindOf<decltype(FormatArgument(args))>()...});
}

// UTF-16 text. Positions and counts are clamped to the text; -1 means "not found".
class CStringW
{
public:
    CStringW() = default;
    CStringW(const wchar_t* text) : m_sText(text ? text : L"") {}
    CStringW(const wchar_t* text, int length) : m_sText(text, static_cast<size_t>(length)) {}
    CStringW(std::wstring text) noexcept : m_sText(std::move(text)) {}
    explicit CStringW(std::wstring_view text) : m_sText(text) {}

    int GetLength() const noexcept { return static_cast<int>(m_sText.size()); }
    bool IsEmpty() const noexcept { return m_sText.empty(); }
    void Empty() noexcept { m_sText.clear(); }

    const wchar_t* GetString() const noexcept { return m_sText.c_str(); }
    operator const wchar_t*() const noexcept { return GetString(); }
    std::wstring_view View() const noexcept { return m_sText; }

    // Room for `length` characters and a terminator; ReleaseBuffer cuts at the terminator by default.
    wchar_t* GetBuffer(int length);
    void ReleaseBuffer(int length = -1);

    int CompareNoCase(const wchar_t* other) const noexcept;
    int Find(wchar_t character, int start = 0) const noexcept;
    int Find(const wchar_t* text, int start = 0) const noexcept;
    int ReverseFind(wchar_t character) const noexcept;

    CStringW Left(int count) const { return Mid(0, count); }
    CStringW Right(int count) const;
    CStringW Mid(int first, int count = INT_MAX) const;

    // The next run of characters outside `delimiters`; at the end it is empty and `position` is -1.
    CStringW Tokenize(const wchar_t* delimiters, int& position) const;

    CStringW& Trim(const wchar_t* characters = WHITE_SPACE) { return TrimRight(characters).TrimLeft(characters); }
    CStringW& TrimLeft(const wchar_t* characters = WHITE_SPACE);
    CStringW& TrimRight(const wchar_t* characters = WHITE_SPACE);
    CStringW& MakeLower();
    CStringW& MakeUpper();
    int Replace(const wchar_t* from, const wchar_t* to);

    // A printf template, in which %s is wide text and %hs is narrow text. Templates come from resource
    // modules too, so one that would read an argument as what it is not throws E_INVALIDARG instead.
    template <class... Args>
    void Format(const wchar_t* format, const Args&... args)
    {
        if (!FitsPrintTemplate(format, args...))
            RefuseTemplate();
        m_sText = Print(format, FormatArgument(args)...);
    }

    template <class... Args>
    void AppendFormat(const wchar_t* format, const Args&... args)
    {
        if (!FitsPrintTemplate(format, args...))
            RefuseTemplate();
        m_sText += Print(format, FormatArgument(args)...);
    }

    // A message template: %1 is the first argument as text, %2!d! the second as a number. The same check.
    template <class... Args>
    void FormatMessage(const wchar_t* format, const Args&... args)
    {
        if (!FitsMessageTemplate(format, {FormatKindOf<decltype(FormatArgument(args))>()...}))
            RefuseTemplate();
        m_sText = ExpandMessage(format, {MessageArgument(FormatArgument(args))...});
    }

    CStringW& operator+=(const CStringW& text) { return Append(text.View()); }
    CStringW& operator+=(const wchar_t* text) { return Append(text ? text : L""); }
    CStringW& operator+=(wchar_t character) { return Append({&character, 1}); }
    CStringW& Append(std::wstring_view text);

    friend CStringW operator+(CStringW left, const CStringW& right) { return std::move(left += right); }
    friend CStringW operator+(CStringW left, const wchar_t* right) { return std::move(left += right); }
    friend CStringW operator+(CStringW left, wchar_t right) { return std::move(left += right); }
    friend CStringW operator+(const wchar_t* left, const CStringW& right) { return CStringW(left) + right; }

    friend bool operator==(const CStringW& left, const CStringW& right) noexcept = default;
    friend bool operator==(const CStringW& left, const wchar_t* right) noexcept { return left.m_sText == right; }
    friend std::strong_ordering operator<=>(const CStringW& left, const CStringW& right) noexcept = default;

private:
    static constexpr const wchar_t* WHITE_SPACE = L" \t\r\n";

    template <class T>
    static DWORD_PTR MessageArgument(T value) noexcept
    {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<DWORD_PTR>(value);
        else
            return static_cast<DWORD_PTR>(value);
    }

    [[noreturn]] static void RefuseTemplate();
    static std::wstring Print(const wchar_t* format, ...);
    static std::wstring ExpandMessage(const wchar_t* format, std::initializer_list<DWORD_PTR> arguments);

    std::wstring m_sText;
};
} // namespace ATL

using ATL::CStringW;
