#pragma once

#include "Command.h"

#include <cf/Properties.h>

#include <limits>
#include <memory>

// A word that a JSON file may use for a value.
template <class T>
struct Named
{
    const char* name;
    T value;
};

// A value of a JSON file that knows where it stands. Asking it for what it is not fails the command with a line
// such as "alert.json: actions[1].text must be a string".
class CJsonInput
{
public:
    static CJsonInput ReadFile(const CStringW& path);
    static CJsonInput Parse(std::string_view text, const std::string& source);

    // For JSON from elsewhere; `source` stands for it in messages.
    CJsonInput(Json json, std::string source);

    CJsonInput Get(const std::string& member) const;
    std::optional<CJsonInput> Find(const std::string& member) const;
    std::vector<std::pair<std::string, CJsonInput>> Members() const;
    std::vector<CJsonInput> Items() const;

    // Catches a misspelt member.
    void AllowOnly(const std::vector<std::string_view>& members) const;

    bool Bool() const;
    CStringW Text() const;
    GUID Guid() const;

    template <class Integer = DWORD>
    Integer Number() const
    {
        RequireInteger(std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max());
        return Raw().get<Integer>();
    }

    template <class T, size_t COUNT>
    T OneOf(const Named<T> (&choices)[COUNT]) const
    {
        std::string names;
        for (const auto& [name, value] : choices)
        {
            if (Raw() == name)
                return value;
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        Reject("must be one of " + names);
    }

    const Json& Raw() const noexcept { return *m_spValue; }
    [[noreturn]] void Reject(const std::string& complaint) const;

private:
    CJsonInput Child(const Json& value, const std::string& step) const;
    void Require(bool isMet, const char* kind) const;
    void RequireInteger(int64_t least, uint64_t most) const;

    std::shared_ptr<const Json> m_spValue;
    std::string m_sSource;
    std::string m_sPlace;
};

// Collections as JSON objects whose member names are the keys: {"16": 3, "0": {"1": true}, "2": "text"}.
CProperties ToCollection(const CJsonInput& input);
Json ToJson(const CProperties& collection);
