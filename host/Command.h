#pragma once

#include <cf/Text.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

using Json = nlohmann::ordered_json;

// Ends the command with this one line on standard error and a non-zero exit.
[[noreturn]] void Fail(const std::string& message);

// Fails with "cannot <action> (0x...)" unless the result is a success.
void Check(HRESULT result, const std::string& action);

// Each writes whole lines at once, from any thread.
void PrintLine(std::string_view line);
void PrintJson(const Json& json); // on one line
void PrintError(std::string_view message);

// What follows the command's name. A command takes its options first, then the rest in order, and calls ExpectEnd
// before it does anything.
class CArguments
{
public:
    explicit CArguments(std::vector<CStringW> arguments) : m_arguments(std::move(arguments)) {}

    bool TakeFlag(const wchar_t* name); // --modal

    // Fails, naming `what`, when there is none.
    CStringW Take(const char* what);
    std::optional<CStringW> TakeOptional();

    // Fails when something is left over.
    void ExpectEnd() const;

private:
    std::vector<CStringW> m_arguments;
};

// Decimal, or hexadecimal after "0x".
std::optional<uint64_t> TryParseNumber(const CStringW& text);

// Fails for anything else, and for a number above `most`.
uint64_t ParseNumber(const CStringW& text, uint64_t most = MAXDWORD);

struct Command
{
    const wchar_t* name;
    const char* synopsis;
    const char* summary;
    void (*run)(CArguments& arguments);
};
