#pragma once

#include <crv/JsonEngine.h>

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

class CJsonEngine;

// The process's one holder of the engine's value service, which lives while a document or a value holds it.
// Never null: while the engine is not loaded, the holder's operations do nothing.
std::shared_ptr<CJsonEngine> GetJsonEngine(cf::IObject* source = nullptr);

namespace json
{
// A value that crosses between native code and a page. Its contents live in the engine, and it keeps the engine's
// service alive for as long as it has any. Usable on any thread; copies are cheap.
class value : public JsonRecord
{
public:
    value() noexcept;
    value(int number);
    value(const wchar_t* text);
    value(const CStringW& text);
    value(const wchar_t* text, size_t length);
    value(const char* utf8); // throws std::range_error for what is not UTF-8
    explicit value(const JsonRecord& record);

    // A template, so that no pointer turns into a bool.
    template <class T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    value(T number) : value(static_cast<int>(number), std::is_same_v<T, bool> ? JsonKind::Bool : JsonKind::Int)
    {
    }

    value(const value& other) noexcept;
    value(value&& other) noexcept;
    value& operator=(value other) noexcept;
    ~value();

    // For a record that the engine owns.
    void CopyTo(JsonRecord& record) const;

    // The service that holds this value's contents.
    const CJsonEngine& Engine();

private:
    value(int number, JsonKind kind);
    void SetText(std::wstring_view text, JsonStringMode mode);
    void Share(const value& other) noexcept;
    void Clear() noexcept;

    std::shared_ptr<CJsonEngine> m_spEngine;
};

// json::array({1, L"two", true}), which is also how a script call is given several arguments.
value array(std::initializer_list<value> items);

// json::object({{L"title", title}, {L"count", 3}})
value object(std::initializer_list<std::pair<value, value>> members);
} // namespace json

// Each of these first makes an empty value an object or an array.
HRESULT JsonSetMember(json::value& object, const json::value& key, const json::value& item);
void JsonSetItem(json::value& array, UINT index, const json::value& item);
void JsonAppend(json::value& array, const json::value& item);

json::value JsonFromBytes(std::span<const BYTE> bytes);

int JsonToInt(const json::value& value, int fallback);

// True also for a value that is neither a number nor a bool.
bool JsonToBool(const json::value& value);
