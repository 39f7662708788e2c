#pragma once

#include <cf/Values.h>

#include <optional>
#include <type_traits>

// A key of a collection that knows the kind of its value: bool, an integer, an enum, double, GUID, SYSTEMTIME,
// HWND, HMODULE, CStringW, std::string (narrow text), cf::Bytes, or Ref<Interface>.
template <class T>
struct Property
{
    DWORD id;
};

namespace cf::detail
{
template <class T>
inline constexpr bool IS_REF = false;
template <class T>
inline constexpr bool IS_REF<Ref<T>> = true;

bool Read(IKeyValueCollection& from, DWORD key, bool& out);
bool Read(IKeyValueCollection& from, DWORD key, double& out);
bool Read(IKeyValueCollection& from, DWORD key, GUID& out);
bool Read(IKeyValueCollection& from, DWORD key, SYSTEMTIME& out);
bool Read(IKeyValueCollection& from, DWORD key, CStringW& out);
bool Read(IKeyValueCollection& from, DWORD key, std::string& out);
bool Read(IKeyValueCollection& from, DWORD key, Bytes& out);

bool Write(IKeyValueCollection& to, DWORD key, bool value);
bool Write(IKeyValueCollection& to, DWORD key, double value);
bool Write(IKeyValueCollection& to, DWORD key, const GUID& value);
bool Write(IKeyValueCollection& to, DWORD key, const SYSTEMTIME& value);
bool Write(IKeyValueCollection& to, DWORD key, const CStringW& value);
bool Write(IKeyValueCollection& to, DWORD key, const std::string& value);
bool Write(IKeyValueCollection& to, DWORD key, const Bytes& value);
bool WriteInteger(IKeyValueCollection& to, DWORD key, uint64_t bits, size_t size, bool isSigned);

template <class T>
concept Number = std::is_integral_v<T> || std::is_enum_v<T>;

template <Number T>
bool Read(IKeyValueCollection& from, DWORD key, T& out)
{
    uint64_t bits = 0;
    const bool found = from.GetUInt64(key, &bits);
    out = static_cast<T>(bits);
    return found;
}

template <Number T>
bool Write(IKeyValueCollection& to, DWORD key, T value)
{
    using Integer = decltype(ATL::FormatArgument(value));
    return WriteInteger(to, key, static_cast<uint64_t>(value), sizeof(T), std::is_signed_v<Integer>);
}

template <class T>
concept SystemHandle = std::is_same_v<T, HWND> || std::is_same_v<T, HMODULE>;

template <SystemHandle T>
bool Read(IKeyValueCollection& from, DWORD key, T& out)
{
    uint64_t bits = 0;
    const bool found = from.GetUInt64(key, &bits);
    out = reinterpret_cast<T>(bits);
    return found;
}

template <SystemHandle T>
bool Write(IKeyValueCollection& to, DWORD key, T handle)
{
    return to.SetUInt64(key, reinterpret_cast<uint64_t>(handle));
}

template <class Interface>
bool Write(IKeyValueCollection& to, DWORD key, const Ref<Interface>& value)
{
    return to.SetObject(key, value.Get());
}
} // namespace cf::detail

// A counted handle to a collection, read and written through typed keys. Copies share the collection.
// A handle without a collection reads as empty and refuses every write.
class CProperties
{
public:
    CProperties() noexcept = default;
    CProperties(cf::IKeyValueCollection* collection) noexcept : m_spCollection(collection) {}
    CProperties(Ref<cf::IKeyValueCollection> collection) noexcept : m_spCollection(std::move(collection)) {}

    static CProperties Create() { return cf::CreateKeyValueCollection(); }

    // A text reads alike whether it was stored plainly or as a value object.
    template <class T>
        requires(!cf::detail::IS_REF<T>)
    std::optional<T> Get(Property<T> key) const
    {
        T value{};
        if (m_spCollection && cf::detail::Read(*m_spCollection, key.id, value))
            return value;
        return std::nullopt;
    }

    // Null when the key holds no object with that interface.
    template <class Interface>
    Ref<Interface> Get(Property<Ref<Interface>> key) const noexcept
    {
        Ref<cf::IObject> object;
        if (m_spCollection)
            m_spCollection->GetObject(key.id, &object);
        return object.As<Interface>();
    }

    // False, zero or empty when the value is absent.
    template <class T>
    T GetOrDefault(Property<T> key) const
    {
        return Get(key).value_or(T{});
    }

    // False without a collection. Running out of memory throws, so that no value goes missing unnoticed.
    template <class T>
    bool Set(Property<T> key, const std::type_identity_t<T>& value) const
    {
        if (m_spCollection && !cf::detail::Write(*m_spCollection, key.id, value))
            throw std::bad_alloc();
        return static_cast<bool>(m_spCollection);
    }

    template <class T>
    bool Has(Property<T> key) const noexcept
    {
        return m_spCollection && m_spCollection->Contains(key.id);
    }

    template <class T>
    bool Remove(Property<T> key) const noexcept
    {
        return m_spCollection && m_spCollection->Remove(key.id);
    }

    // The keys at one moment, ascending.
    std::vector<DWORD> Keys() const;

    explicit operator bool() const noexcept { return static_cast<bool>(m_spCollection); }
    cf::IKeyValueCollection* Collection() const noexcept { return m_spCollection.Get(); }
    cf::IKeyValueCollection* operator->() const noexcept { return Collection(); }

    // For out parameters: what was held is released first.
    cf::IKeyValueCollection** Put() noexcept { return &m_spCollection; }
    void CopyTo(cf::IKeyValueCollection** out) const noexcept { m_spCollection.CopyTo(out); }

private:
    Ref<cf::IKeyValueCollection> m_spCollection;
};

using CollectionProperty = Property<Ref<cf::IKeyValueCollection>>;
using ListProperty = Property<Ref<cf::IObjectList>>;
