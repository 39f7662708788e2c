/*
 * Provides the counted values that other code passes around: text with an optional number, a byte
 * buffer, and a list of objects. Text and bytes never change after construction, so they are read
 * without a lock; only the narrow text made on demand and the list need one. The create functions
 * give the caller the first reference, or null on failure.
 */
#include <cf/CfLib.h>
#include <cf/CountedObject.h>
#include <cf/Sync.h>
#include <cf/Text.h>

namespace cf
{
namespace
{
class CValueObject final : public CCountedObject<IValueObject>
{
public:
    // Only CfCreateNumberValue supplies a number; for plain text GetUInt32 fails even if the text
    // consists of digits.
    explicit CValueObject(CStringW text, std::optional<DWORD> number = {}) : m_sText(std::move(text)), m_nNumber(number)
    {
    }

    const wchar_t* GetText() override { return m_sText; }

    const char* GetNarrowText() override
    {
        return Guarded("", [&] {
            const CSyncLock lock(m_lock);
            // Converted once and never replaced, so the pointer returned stays valid after
            // unlocking for as long as the object lives. If the conversion throws, the caller gets
            // an empty string and the next call tries again.
            if (!m_sNarrowText)
                m_sNarrowText = ToUtf8(m_sText);
            return m_sNarrowText->c_str();
        });
    }

    bool GetUInt32(DWORD* out) override
    {
        if (!out || !m_nNumber)
            return false;
        *out = *m_nNumber;
        return true;
    }

private:
    const CStringW m_sText;
    const std::optional<DWORD> m_nNumber;
    CCriticalSection m_lock;
    std::optional<std::string> m_sNarrowText;
};

class CBufferValue final : public CCountedObject<IBufferValue>
{
public:
    // Copies the bytes, so the caller's memory may go afterwards.
    CBufferValue(const BYTE* data, size_t size) : m_bytes(data, data + size) {}

    size_t GetSize() override { return m_bytes.size(); }
    const BYTE* GetData() override { return m_bytes.data(); }

private:
    const Bytes m_bytes;
};

// Items are released outside the lock: their last release may come back to this list.
class CObjectList final : public CCountedObject<IObjectList>
{
public:
    DWORD GetCount() override
    {
        const CSyncLock lock(m_lock);
        return static_cast<DWORD>(m_items.size());
    }

    bool GetAt(DWORD index, IObject** out) override
    {
        const CSyncLock lock(m_lock);
        if (!out || index >= m_items.size())
            return false;
        // The reference is handed out under the lock, so a removal on another thread cannot
        // destroy the item first.
        m_items[index].CopyTo(out);
        return true;
    }

    bool Append(IObject* object) override
    {
        const CSyncLock lock(m_lock);
        // Null is refused, but the same object may be added more than once.
        return object && Guarded([&] { return m_items.emplace_back(object), true; });
    }

    bool RemoveAt(DWORD index) override
    {
        // Declared ahead of the lock so that it is destroyed after unlocking.
        Ref<IObject> removed;
        const CSyncLock lock(m_lock);
        if (index >= m_items.size())
            return false;
        removed = std::move(m_items[index]);
        // Later items move down by one: after RemoveAt(1), the former index 2 is 1. Removing
        // several by index works best from the end.
        m_items.erase(m_items.begin() + index);
        return true;
    }

    void RemoveAll() override
    {
        std::vector<Ref<IObject>> removed;
        const CSyncLock lock(m_lock);
        removed.swap(m_items);
    }

private:
    CCriticalSection m_lock;
    std::vector<Ref<IObject>> m_items;
};
} // namespace
} // namespace cf

cf::IObjectList* CfCreateObjectList()
{
    return Guarded([] { return MakeObject<cf::CObjectList>().Detach(); });
}

cf::IValueObject* CfCreateStringValue(const wchar_t* text)
{
    return Guarded([&] { return MakeObject<cf::CValueObject>(text).Detach(); });
}

cf::IValueObject* CfCreateNumberValue(DWORD number)
{
    // Holds both forms, so 42 can be read as the text "42" or as the number.
    return Guarded([&] { return MakeObject<cf::CValueObject>(Formatted(L"%lu", number), number).Detach(); });
}

cf::IBufferValue* CfCreateBufferValue(const BYTE* data, size_t size)
{
    // Null data is accepted only with size 0, which gives an empty buffer.
    return data || size == 0 ? Guarded([&] { return MakeObject<cf::CBufferValue>(data, size).Detach(); }) : nullptr;
}
