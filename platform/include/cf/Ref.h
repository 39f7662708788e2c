#pragma once

#include <cf/Result.h>

#include <concepts>
#include <cstddef>
#include <utility>

// Owns one reference to a counted object, of the framework or of COM.
template <class T>
class Ref
{
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept : m_pObject(object)
    {
        if (m_pObject)
            m_pObject->AddRef();
    }
    Ref(const Ref& other) noexcept : Ref(other.m_pObject) {}
    Ref(Ref&& other) noexcept : m_pObject(other.Detach()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(Ref<U> other) noexcept : m_pObject(other.Detach())
    {
    }

    ~Ref() { Reset(); }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_pObject, other.m_pObject);
        return *this;
    }

    // Takes over a reference that the caller already owns.
    static Ref Adopt(T* object) noexcept
    {
        Ref adopted;
        adopted.m_pObject = object;
        return adopted;
    }

    void Reset() noexcept
    {
        if (T* object = Detach())
            object->Release();
    }

    [[nodiscard]] T* Detach() noexcept { return std::exchange(m_pObject, nullptr); }

    T* Get() const noexcept { return m_pObject; }
    T* operator->() const noexcept { return m_pObject; }
    T& operator*() const noexcept { return *m_pObject; }
    explicit operator bool() const noexcept { return m_pObject != nullptr; }
    bool operator==(const Ref&) const noexcept = default;

    // For out parameters: what was held is released first.
    T** operator&() noexcept
    {
        Reset();
        return &m_pObject;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(operator&()); }

    // Hands a new reference, or null, to a caller's out parameter.
    template <class U>
    void CopyTo(U** out) const noexcept
    {
        *out = Ref(*this).Detach();
    }

    // Another interface of the same object; null when there is no object or it has no such interface.
    template <class Interface>
    Ref<Interface> As() const noexcept
    {
        Ref<Interface> other;
        if (m_pObject)
            m_pObject->QueryInterface(Interface::ID, other.PutVoid());
        return other;
    }

private:
    T* m_pObject = nullptr;
};
