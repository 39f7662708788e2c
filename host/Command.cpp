/*
 * Gives the commands their output, failures, arguments and number parsing. Failures meet in Fail,
 * which throws, so helpers such as Take and ParseNumber can return a plain value. CArguments
 * shrinks as things are taken from it, and ExpectEnd then reports what nobody took.
 */
#include "Command.h"

#include <charconv>

namespace
{
// A console takes UTF-16, whatever its code page; files and pipes get UTF-8.
void WriteLine(DWORD stream, std::string line)
{
    // Joined to the text beforehand so that a line goes out in a single write and lines of other
    // threads cannot land before its end.
    line += '\n';
    const HANDLE handle = GetStdHandle(stream);
    DWORD ignored = 0;
    // Succeeds only for a console, which makes it the test for one; the mode itself is not used.
    if (GetConsoleMode(handle, &ignored))
    {
        const CStringW wide = FromUtf8(line);
        WriteConsoleW(handle, wide.GetString(), static_cast<DWORD>(wide.GetLength()), &ignored, nullptr);
    }
    else
        WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &ignored, nullptr);
}

bool IsOption(const CStringW& argument)
{
    return argument.View().starts_with(L"--");
}
} // namespace

void Fail(const std::string& message)
{
    throw std::runtime_error(message);
}

void Check(HRESULT result, const std::string& action)
{
    // Success codes other than S_OK, such as S_FALSE, pass as well.
    if (FAILED(result))
        Fail("cannot " + action + ToUtf8(Formatted(L" (0x%08X)", result)));
}

void PrintLine(std::string_view line)
{
    WriteLine(STD_OUTPUT_HANDLE, std::string(line));
}

void PrintJson(const Json& json)
{
    // The indent of -1 keeps everything on one line. With "replace", invalid UTF-8 in a string
    // becomes U+FFFD instead of making dump throw.
    PrintLine(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void PrintError(std::string_view message)
{
    WriteLine(STD_ERROR_HANDLE, "tocsin: " + std::string(message));
}

bool CArguments::TakeFlag(const wchar_t* name)
{
    // Removes every repetition, so a flag given twice leaves nothing behind for ExpectEnd.
    return std::erase(m_arguments, name) != 0;
}

CStringW CArguments::Take(const char* what)
{
    auto argument = TakeOptional();
    if (!argument)
        Fail(std::string(what) + " is missing; try --help");
    return *argument;
}

std::optional<CStringW> CArguments::TakeOptional()
{
    // Steps over options rather than failing on them: from "--x a.json" it takes "a.json", and
    // "--x" stays for ExpectEnd to report.
    const auto first = std::ranges::find_if_not(m_arguments, IsOption);
    if (first == m_arguments.end())
        return std::nullopt;

    CStringW argument = *first;
    m_arguments.erase(first);
    return argument;
}

void CArguments::ExpectEnd() const
{
    if (!m_arguments.empty())
        Fail("\"" + ToUtf8(m_arguments.front()) + "\" is not expected here; try --help");
}

std::optional<uint64_t> TryParseNumber(const CStringW& text)
{
    const bool isHexadecimal = text.View().starts_with(L"0x");
    const std::string digits = ToUtf8(text.Mid(isHexadecimal ? 2 : 0));
    const char* end = digits.data() + digits.size();

    uint64_t number = 0;
    const auto parsed = std::from_chars(digits.data(), end, number, isHexadecimal ? 16 : 10);
    // The whole text must be digits: "12a" stops before the end, "" and "0x" have no digit, and a
    // value above 64 bits gives an error code. "0X10" fails too, since only a lower-case prefix
    // switches to base 16.
    return parsed.ec == std::errc() && parsed.ptr == end ? std::optional(number) : std::nullopt;
}

uint64_t ParseNumber(const CStringW& text, uint64_t most)
{
    const auto number = TryParseNumber(text);
    if (!number || *number > most)
        Fail("\"" + ToUtf8(text) + "\" is not a number from 0 to " + std::to_string(most));
    return *number;
}
