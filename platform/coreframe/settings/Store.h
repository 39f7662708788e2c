#pragma once

#include <cf/Handle.h>
#include <cf/Settings.h>
#include <cf/Text.h>

#include <map>
#include <variant>

namespace cf::settings
{
// The first alternative is a value of a kind that settings do not have.
using Value = std::variant<std::monostate, DWORD, uint64_t, CStringW>;
using NamedValues = std::vector<std::pair<CStringW, Value>>;

// What a key is to receive; a name without a value is to be deleted.
using Changes = std::map<CStringW, std::optional<Value>, NoCaseLess>;

struct KeyContents
{
    NamedValues values;
    std::vector<CStringW> subkeys;
};

// Where keys are kept. Every call is made under a CStoreLock, with a path that has no empty element.
class CStore
{
public:
    virtual ~CStore() = default;

    virtual OBJRESULT Find(const CStringW& path) = 0;
    virtual OBJRESULT Read(const CStringW& path, const CStringW& name, Value& value) = 0;
    virtual OBJRESULT List(const CStringW& path, KeyContents& contents) = 0;
    virtual OBJRESULT Write(const CStringW& path, const Changes& changes) = 0; // creates the key
    virtual OBJRESULT Delete(const CStringW& path) = 0;

    HANDLE Mutex() const noexcept { return m_hMutex.Get(); }

protected:
    // With a name, the lock is shared between processes.
    explicit CStore(const wchar_t* mutexName);

private:
    UniqueHandle m_hMutex;
};

// Holds a store's lock, which its holder may take again. A process that died holding it blocks nobody.
class [[nodiscard]] CStoreLock
{
public:
    explicit CStoreLock(const CStore& store) noexcept : m_hMutex(store.Mutex())
    {
        WaitForSingleObject(m_hMutex, INFINITE);
    }
    ~CStoreLock() { ReleaseMutex(m_hMutex); }

    CStoreLock(const CStoreLock&) = delete;
    CStoreLock& operator=(const CStoreLock&) = delete;

private:
    const HANDLE m_hMutex;
};

// Without leading, trailing or doubled backslashes.
CStringW NormalizedPath(const CStringW& path);

OBJRESULT FromWin32(DWORD error) noexcept;
} // namespace cf::settings
