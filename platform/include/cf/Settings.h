#pragma once

#include <cf/Values.h>

#include <optional>

// The settings library cfSet.dll. Paths are joined with backslashes; paths and names ignore case.
// What is absent answers CFERR_NOT_FOUND, a value of another kind CFERR_TYPE_MISMATCH.
namespace cf
{
// The store that the suite's processes share, and a store that is read from one file.
inline constexpr GUID OBJID_SettingsManager = "{4F3E0BE1-5FE1-4C22-859B-A6FB7586B828}"_guid;
inline constexpr GUID OBJID_SettingsFileStore = "{A91C8C44-02B9-4B02-97B6-6196893C6F2B}"_guid;

// What lies under this key is gone when the user signs out.
inline constexpr const wchar_t* VOLATILE_DATA = L"VOLATILE_DATA";

// The mode of OpenDatabase in which the file must exist already.
inline constexpr DWORD DATABASE_OPEN_EXISTING = 8;

// The values of a key at one moment. A type is UInt32, UInt64, StringW or, for anything else, None.
struct ISettingsValueList : IObject
{
    static constexpr GUID ID = "{C1889E85-A8AD-43C0-B5BD-F1B9170695E1}"_guid;

    virtual DWORD GetCount() = 0;
    virtual OBJRESULT GetAt(DWORD index, IValueObject** name, ValueType* type) = 0;
};

// A key reads the store as it is now. What is written stays with the key until it is saved.
struct ISettingsKey : IObject
{
    static constexpr GUID ID = "{98563D74-9E49-4F7E-9E07-FA0E41F6CC38}"_guid;

    virtual OBJRESULT GetDword(const wchar_t* name, DWORD* out) = 0;
    virtual OBJRESULT SetDword(const wchar_t* name, DWORD value) = 0;
    virtual OBJRESULT GetQword(const wchar_t* name, uint64_t* out) = 0;
    virtual OBJRESULT SetQword(const wchar_t* name, uint64_t value) = 0;

    // `size` counts characters with the terminator; on CFERR_BUFFER_TOO_SMALL it is the size needed.
    virtual OBJRESULT GetString(const wchar_t* name, wchar_t* buffer, DWORD* size) = 0;
    virtual OBJRESULT SetString(const wchar_t* name, const wchar_t* text) = 0;
    virtual OBJRESULT DeleteValue(const wchar_t* name) = 0;

    // What is stored, without unsaved changes. The sub-keys come as value objects that hold their names.
    virtual OBJRESULT EnumerateValues(ISettingsValueList** out) = 0;
    virtual OBJRESULT EnumerateSubkeys(IObjectList** out) = 0;
};

// A key as the suite's network code reads it: a text comes as an object.
struct ISettingsValues : IObject
{
    static constexpr GUID ID = "{AAD2C5FE-1678-4A71-93B1-4A924411D76A}"_guid;

    virtual OBJRESULT GetDword(const wchar_t* name, DWORD* out) = 0;
    virtual OBJRESULT GetStringObject(const wchar_t* name, IValueObject** out) = 0;
};

struct ISettingsManager : IObject
{
    static constexpr GUID ID = "{B0A55002-DA4A-473B-AEBB-09795F618EDF}"_guid;

    virtual OBJRESULT CreateKey(const wchar_t* path, ISettingsKey** out) = 0;
    virtual OBJRESULT OpenKey(const wchar_t* path, ISettingsKey** out) = 0;

    // Makes the key again when somebody has deleted it meanwhile.
    virtual OBJRESULT SaveKey(ISettingsKey* key) = 0;

    // With everything below it.
    virtual OBJRESULT DeleteKey(const wchar_t* path) = 0;

    // OBJ_FALSE when the key still has values or sub-keys. No save of any process falls between test and deletion.
    virtual OBJRESULT DeleteKeyIfEmpty(const wchar_t* path) = 0;

    // The file store only.
    virtual OBJRESULT OpenDatabase(const wchar_t* path, DWORD mode, void* reserved) = 0;
    virtual OBJRESULT CloseDatabase() = 0;
};

// The suite's network code asks the shared store for ISettingsManager under this id.
inline constexpr GUID IID_SettingsReader = "{AAB487C2-7199-4D92-B6DC-C57A4454FADB}"_guid;

// The file store answers to this id too, as an object and as an interface.
inline constexpr GUID IID_SettingsFileStore = "{99621AFD-5473-4D40-9E7A-E26718868901}"_guid;

struct ISettingsKeySaver : IObject
{
    static constexpr GUID ID = "{B87FD427-161B-4204-B44E-D649F6BA88AA}"_guid;

    virtual OBJRESULT SaveKey(ISettingsKey* key, bool flush) = 0;
};

// Keys that are saved together: no reader sees some of them without the others. Dropped uncommitted, it saves none.
struct ISettingsTransaction : IObject
{
    static constexpr GUID ID = "{3D1B9A77-6E42-4F05-8C1D-B52E7F9034A6}"_guid;

    // The key is part of the transaction from the start.
    virtual OBJRESULT CreateKey(const wchar_t* path, ISettingsKey** out) = 0;
    virtual OBJRESULT AddKey(ISettingsKey* key, bool flush) = 0;
    virtual OBJRESULT Commit() = 0;
};

struct ISettingsTransactions : IObject
{
    static constexpr GUID ID = "{242C63F0-9C10-4E35-9D58-16862C07E168}"_guid;

    virtual OBJRESULT BeginTransaction(ISettingsTransaction** out) = 0;
};

// The file store offers ISettingsTransactions under this id.
inline constexpr GUID IID_SettingsFileTransactions = "{F3CC9FD5-F9E0-4AFA-B5A1-F20CBD70BED3}"_guid;

// The shared store's news of changes.
struct ISettingsWatcher : IObject
{
    static constexpr GUID ID = "{E84C2B19-7F5A-4630-9D8B-1A6F03C7E5D4}"_guid;

    // Sets the event once, at the next change at or below the path, for as long as `watch` and the calling thread live.
    virtual OBJRESULT WatchKey(const wchar_t* path, HANDLE event, IObject** watch) = 0;
};

// A text of any length. A failure leaves `out` as it was.
OBJRESULT ReadString(ISettingsKey& key, const wchar_t* name, CStringW& out);

// Nothing when the value is absent or of another kind.
std::optional<DWORD> ReadDword(ISettingsKey& key, const wchar_t* name);
std::optional<uint64_t> ReadQword(ISettingsKey& key, const wchar_t* name);
std::optional<CStringW> ReadString(ISettingsKey& key, const wchar_t* name);

// One number of the shared store; nothing when the store, the key or the value is not there.
std::optional<DWORD> ReadSharedDword(const wchar_t* path, const wchar_t* name);

// Empty when they cannot be listed.
std::vector<CStringW> ValueNames(ISettingsKey& key);
std::vector<CStringW> SubkeyNames(ISettingsKey& key);
} // namespace cf
