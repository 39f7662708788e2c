/*
 * Wraps parsed JSON so that a wrong value is reported with its source and its place inside it.
 * Parse makes the root, and Get, Find, Members and Items step down through Child, which extends
 * the place and shares the tree. The typed readers check the kind first and end in Reject when it
 * is wrong. Reject throws through Fail, so code after a check can rely on it.
 */
#include "JsonInput.h"

#include <cf/Paths.h>

CJsonInput CJsonInput::ReadFile(const CStringW& path)
{
    std::string text;
    Check(cf::ReadWholeFile(path, text), "read " + ToUtf8(path));
    return Parse(text, ToUtf8(path));
}

CJsonInput CJsonInput::Parse(std::string_view text, const std::string& source)
{
    try
    {
        return {Json::parse(text), source};
    }
    catch (const Json::exception& error)
    {
        // Without the parser's own label, "[json.exception...] ".
        const std::string_view reason = error.what();
        // Without a space, find returns npos, and npos + 1 wraps to 0, which keeps the whole text.
        Fail(source + ": " + std::string(reason.substr(reason.find(' ') + 1)));
    }
}

// The place stays empty, which marks the root.
CJsonInput::CJsonInput(Json json, std::string source)
    : m_spValue(std::make_shared<const Json>(std::move(json))), m_sSource(std::move(source))
{
}

CJsonInput CJsonInput::Get(const std::string& member) const
{
    auto found = Find(member);
    // Reported against this object, because a missing member has no place of its own.
    if (!found)
        Reject("needs \"" + member + "\"");
    return std::move(*found);
}

std::optional<CJsonInput> CJsonInput::Find(const std::string& member) const
{
    Require(Raw().is_object(), "an object");
    const auto found = Raw().find(member);
    if (found == Raw().end())
        return std::nullopt;
    // The dot only separates, so below the root "actions" has none, while "text" inside actions[1]
    // gives "actions[1].text". A member that is present with the value null is found, not treated
    // as absent.
    return Child(*found, m_sPlace.empty() ? member : "." + member);
}

std::vector<std::pair<std::string, CJsonInput>> CJsonInput::Members() const
{
    Require(Raw().is_object(), "an object");
    std::vector<std::pair<std::string, CJsonInput>> members;
    for (const auto& member : Raw().items())
        members.emplace_back(member.key(), Get(member.key()));
    return members;
}

std::vector<CJsonInput> CJsonInput::Items() const
{
    Require(Raw().is_array(), "an array");
    std::vector<CJsonInput> items;
    // The size before the push is the index of the item being added.
    for (const Json& item : Raw())
        items.push_back(Child(item, "[" + std::to_string(items.size()) + "]"));
    return items;
}

void CJsonInput::AllowOnly(const std::vector<std::string_view>& members) const
{
    for (const auto& [name, value] : Members())
    {
        if (std::ranges::find(members, name) == members.end())
            value.Reject("is not known");
    }
}

bool CJsonInput::Bool() const
{
    Require(Raw().is_boolean(), "true or false");
    return Raw().get<bool>();
}

CStringW CJsonInput::Text() const
{
    Require(Raw().is_string(), "a string");
    return FromUtf8(Raw().get_ref<const std::string&>());
}

GUID CJsonInput::Guid() const
{
    const auto guid = cf::ParseGuid(Text().View());
    Require(guid.has_value(), "a GUID in braces");
    return *guid;
}

void CJsonInput::Reject(const std::string& complaint) const
{
    // For the root this gives "alert.json must be an object", and for a member "alert.json: width
    // must be ...".
    Fail(m_sSource + (m_sPlace.empty() ? "" : ": " + m_sPlace) + " " + complaint);
}

CJsonInput CJsonInput::Child(const Json& value, const std::string& step) const
{
    CJsonInput child = *this;
    // Points at the value inside the tree but shares ownership of the whole tree, so a child stays
    // valid after its parent is gone. The value must therefore belong to this tree.
    child.m_spValue = {m_spValue, &value};
    child.m_sPlace += step;
    return child;
}

void CJsonInput::Require(bool isMet, const char* kind) const
{
    if (!isMet)
        Reject(std::string("must be ") + kind);
}

void CJsonInput::RequireInteger(int64_t least, uint64_t most) const
{
    // Negative numbers are compared as int64_t and all others as uint64_t, so -1 cannot wrap to a
    // huge value and 2^64-1 cannot turn negative. For a DWORD the range is 0 to 4294967295, and -1
    // fails against the lower end. The sign is tested as well as the type, because JSON built in
    // code can hold a non-negative number as signed.
    const bool isNegative = Raw().is_number_integer() && !Raw().is_number_unsigned() && Raw().get<int64_t>() < 0;
    if (!Raw().is_number_integer() || (isNegative ? Raw().get<int64_t>() < least : Raw().get<uint64_t>() > most))
        Reject("must be a whole number from " + std::to_string(least) + " to " + std::to_string(most));
}
