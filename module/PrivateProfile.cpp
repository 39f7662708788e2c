#include "module/PrivateProfile.h"

#include <cf/Guard.h>
#include <cf/Paths.h>

#include <algorithm>

namespace
{
using Text = std::wstring_view;
using Lines = std::span<const Text>;

constexpr Text BLANKS = L" \t";
constexpr Text LINE_END = L"\r\n";
constexpr std::string_view UTF16_MARK = "\xFF\xFE";

Text Trimmed(Text text)
{
    text.remove_prefix(std::min(text.find_first_not_of(BLANKS), text.size()));
    return text.substr(0, text.find_last_not_of(BLANKS) + 1);
}

std::optional<std::wstring> ReadText(const wchar_t* path)
{
    std::string bytes;
    if (FAILED(cf::ReadWholeFile(path, bytes)) || bytes.empty())
        return std::nullopt;

    std::wstring text(bytes.size(), L'\0');
    const auto size = static_cast<int>(bytes.size());
    if (bytes.starts_with(UTF16_MARK))
        bytes.copy(reinterpret_cast<char*>(text.data()), (bytes.size() - UTF16_MARK.size()) & ~1, UTF16_MARK.size());
    else if (!MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), size))
        return std::nullopt;
    return text.c_str();
}

// Trimmed, and without the empty ones and the comments.
std::vector<Text> SplitLines(Text text)
{
    std::vector<Text> lines;
    for (size_t start = 0, end = 0; end != Text::npos; start = end + LINE_END.size())
    {
        end = text.find(LINE_END, start);
        const Text line = Trimmed(text.substr(start, end - start));
        if (!line.empty() && !line.starts_with(L';') && !line.starts_with(L'#'))
            lines.push_back(line);
    }
    return lines;
}

bool IsHeader(Text line)
{
    return line.starts_with(L'[');
}

// Blanks before the closing bracket go, but those after the opening one stay.
Text SectionName(Text header)
{
    if (header.ends_with(L']'))
        header = Trimmed(header.substr(0, header.size() - 1));
    return header.substr(IsHeader(header) ? 1 : 0);
}

Text KeyName(Text line)
{
    return Trimmed(line.substr(0, line.find(L'=')));
}

std::optional<Text> KeyValue(Text line)
{
    const size_t sign = line.find(L'=');
    return sign == Text::npos ? std::nullopt : std::optional(Trimmed(line.substr(sign + 1)));
}

bool BeginsWith(Text text, Text beginning)
{
    return text.size() >= beginning.size() && _wcsnicmp(text.data(), beginning.data(), beginning.size()) == 0;
}

Lines::iterator FindNamed(Lines lines, Text wanted, std::optional<Text> (*nameOf)(Text))
{
    auto fallback = lines.end();
    for (auto line = lines.begin(); line != lines.end(); ++line)
    {
        const auto name = nameOf(*line);
        if (!name || !BeginsWith(*name, wanted))
            continue;
        if (name->size() == wanted.size())
            return line;
        fallback = std::min(fallback, line);
    }
    return fallback;
}

Lines FindSection(Lines lines, Text section)
{
    const auto header = FindNamed(lines, SectionName(Trimmed(section)), [](Text line) {
        return IsHeader(line) ? std::optional(SectionName(line)) : std::nullopt;
    });
    return header == lines.end() ? Lines() : Lines(header + 1, std::find_if(header + 1, lines.end(), IsHeader));
}

Text FindIniValue(Lines section, Text key)
{
    const auto line =
        FindNamed(section, Trimmed(key), [](Text candidate) { return std::optional(KeyName(candidate)); });
    const Text value = line == section.end() ? Text() : KeyValue(*line).value_or(Text());
    return Trimmed(value.substr(0, value.find(L'\r')));
}

std::wstring ReadIniSection(Lines section)
{
    std::wstring list;
    for (const Text line : section)
    {
        list += KeyName(line);
        if (const auto value = KeyValue(line))
            list.append(L"=").append(*value);
        list += L'\0';
    }
    return list;
}

// Cuts the text so that there is room for `terminators` NULs.
DWORD CopyOut(Text text, std::span<wchar_t> out, size_t terminators)
{
    std::ranges::fill(out, L'\0');
    return static_cast<DWORD>(text.copy(out.data(), out.size() - std::min(terminators, out.size())));
}

std::optional<DWORD> ReadFromFile(Text section, const wchar_t* key, std::span<wchar_t> out, const wchar_t* path)
{
    const auto text = ReadText(path);
    if (!text)
        return std::nullopt;

    const std::vector<Text> lines = SplitLines(*text);
    if (!key)
    {
        const std::wstring list = ReadIniSection(FindSection(lines, section));
        return CopyOut(list, out, list.size() < out.size() ? 1 : 2);
    }

    const Text value = FindIniValue(FindSection(lines, section), key);
    return value.empty() ? std::nullopt : std::optional(CopyOut(value, out, 1));
}
} // namespace

DWORD ReadIniString(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, std::span<wchar_t> out,
                    const wchar_t* filePath) noexcept
{
    if (!filePath || out.empty())
        return 0;

    const auto length = Guarded([&] { return ReadFromFile(section, key, out, filePath); });

    // A fallback gets one character less than a value, so that a full buffer always means a value that was cut.
    return length ? *length : CopyOut(fallback ? fallback : L"", out, 2);
}
