/*
 * Runs the same expectations against two settings stores, the shared one and one kept in a file,
 * and then checks what is special to each. A key collects values in memory, and SaveKey or a
 * transaction's Commit makes them visible to others. To look from outside, the tests open a second
 * store on the same data and read through that.
 */
#include "tests/support/TestSupport.h"

#include <cf/Settings.h>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{
Ref<cf::ISettingsManager> Store(const GUID& objectId = cf::OBJID_SettingsManager)
{
    Ref<cf::ISettingsManager> store;
    EXPECT_OK(cf::CreateObject(objectId, store));
    return store;
}

// The path is the same on each call, so several stores within a test meet in one file.
Ref<cf::ISettingsManager> FileStore()
{
    auto store = Store(cf::OBJID_SettingsFileStore);
    EXPECT_OK(store->OpenDatabase(TempPath(L"settings.dat"), 0, nullptr));
    return store;
}

// Also serves to open a key that exists already, which is how the tests look at saved values.
Ref<cf::ISettingsKey> Created(const Ref<cf::ISettingsManager>& store, const wchar_t* path)
{
    Ref<cf::ISettingsKey> key;
    EXPECT_OK(store->CreateKey(path, &key));
    return key;
}

// Each call opens the same settings anew, as another process would.
class Settings : public testing::TestWithParam<bool>
{
protected:
    static Ref<cf::ISettingsManager> Open() { return GetParam() ? FileStore() : Store(); }
};

// The flag picks the store, and the lambda puts it into the test name as File or Shared.
INSTANTIATE_TEST_SUITE_P(, Settings, testing::Bool(), [](const auto& info) { return info.param ? "File" : "Shared"; });

TEST_P(Settings, OthersSeeValuesOnceTheKeyIsSaved)
{
    // Long, outside ASCII and with an equals sign and quotes, which also have a meaning in the
    // file's own syntax.
    const CStringW longText = std::wstring(1000, L'\u00e9') + L" = \"quoted\"";
    const auto store = Open();
    const auto key = Created(store, L"Suite\\Part\\");
    key->SetDword(L"Count", 7);
    key->SetQword(L"Time", 1ull << 40);
    key->SetString(L"Text", longText);
    EXPECT_EQ(cf::ReadDword(*key, L"Count"), 7u);
    // The key itself knows its new values at once, while a store opened beside it does not until
    // the key is saved.
    EXPECT_EQ(cf::ReadDword(*Created(Open(), L"Suite\\Part"), L"Count"), std::nullopt);

    ASSERT_OK(store->SaveKey(key.Get()));
    // Paths and value names match whatever their case, and the closing backslash used at creation
    // makes no difference.
    const auto seen = Created(Open(), L"SUITE\\part");
    DWORD number = 0;
    EXPECT_EQ(cf::ReadDword(*seen, L"count"), 7u);
    EXPECT_EQ(cf::ReadQword(*seen, L"Time"), 1ull << 40);
    EXPECT_EQ(cf::ReadString(*seen, L"Text"), longText);
    // A value of another type and a missing value are told apart by their codes.
    EXPECT_EQ(seen->GetDword(L"Text", &number), CFERR_TYPE_MISMATCH);
    EXPECT_EQ(seen->GetDword(L"Absent", &number), CFERR_NOT_FOUND);
    EXPECT_THAT(cf::ValueNames(*seen), UnorderedElementsAre(L"Count", L"Time", L"Text"));
    EXPECT_THAT(cf::SubkeyNames(*Created(Open(), L"Suite")), ElementsAre(L"Part"));
}

TEST_P(Settings, DeletesAWholeTreeOrOnlyAnEmptyKeyButNeverTheRoot)
{
    const auto store = Open();
    Ref<cf::ISettingsKey> key = Created(store, L"A\\B\\C");
    // Shares its first letter with the tree deleted below, and must survive that.
    Created(store, L"AB");
    // B holds the subkey C and is kept; C is empty and goes.
    EXPECT_EQ(store->DeleteKeyIfEmpty(L"A\\B"), OBJ_FALSE);
    EXPECT_EQ(store->DeleteKeyIfEmpty(L"A\\B\\C"), OBJ_OK);

    // The key object outlives the deletion, and saving it creates the key again, now with a value,
    // so it is no longer empty.
    key->SetDword(L"Late", 1);
    ASSERT_OK(store->SaveKey(key.Get()));
    EXPECT_EQ(store->DeleteKeyIfEmpty(L"A\\B\\C"), OBJ_FALSE);

    EXPECT_EQ(store->DeleteKey(L"\\"), OBJERR_INVALIDARG);
    EXPECT_OK(store->DeleteKey(L"A"));
    EXPECT_EQ(Open()->OpenKey(L"A\\B\\C", &key), CFERR_NOT_FOUND);
    EXPECT_OK(Open()->OpenKey(L"AB", &key));
}

TEST_P(Settings, ATransactionSavesItsKeysOnlyWhenCommitted)
{
    Ref<cf::ISettingsTransaction> transaction;
    Ref<cf::ISettingsKey> key;
    // The store is a temporary released after this statement, so the transaction must work on
    // without the test holding it.
    ASSERT_OK(Open().As<cf::ISettingsTransactions>()->BeginTransaction(&transaction));
    ASSERT_OK(transaction->CreateKey(L"Batch", &key));
    key->SetDword(L"Value", 3);
    EXPECT_EQ(Open()->OpenKey(L"Batch", &key), CFERR_NOT_FOUND);

    ASSERT_OK(transaction->Commit());
    EXPECT_EQ(cf::ReadDword(*Created(Open(), L"Batch"), L"Value"), 3u);
}

TEST(SharedSettings, KeepsOnlyVolatileDataInVolatileKeys)
{
    // Tries to create an ordinary subkey, which Windows refuses under a volatile key with just
    // this code. Under an ordinary key the attempt succeeds and leaves Child behind.
    const auto isVolatile = [](const CStringW& path) {
        UniqueRegistryKey child;
        return RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Corvan\\Settings\\" + path + L"\\Child", 0, nullptr, 0,
                               KEY_READ, nullptr, child.Put(), nullptr) == ERROR_CHILD_MUST_BE_VOLATILE;
    };

    Created(Store(), L"VOLATILE_DATA\\notifywnd");
    // Begins with the volatile name but is a different key, so a bare comparison of prefixes would
    // misjudge it.
    Created(Store(), L"VOLATILE_DATA_NOT");
    EXPECT_TRUE(isVolatile(L"VOLATILE_DATA\\notifywnd"));
    EXPECT_FALSE(isVolatile(L"VOLATILE_DATA_NOT"));
}

TEST(FileSettings, ReadsAHandWrittenFileAndRefusesAMalformedOne)
{
    const auto store = Store(cf::OBJID_SettingsFileStore);
    const auto open = [&](std::string_view text) {
        return store->OpenDatabase(WriteTestFile(TempPath(L"edited.dat"), text), cf::DATABASE_OPEN_EXISTING, nullptr);
    };

    EXPECT_EQ(store->OpenDatabase(TempPath(L"absent.dat"), cf::DATABASE_OPEN_EXISTING, nullptr), CFERR_NOT_FOUND);
    // In turn: a value before any section, a name without "=", a bare word as value, 2 to the
    // power of 32, which is one more than a DWORD holds, an open quote, an empty section name and
    // an empty value name.
    for (const char* text :
         {"Mode=1", "[A]\nMode", "[A]\nMode=one", "[A]\nMode=4294967296", "[A]\nName=\"open", "[]", "[A]\n=1"})
        EXPECT_EQ(open(text), CFERR_FILE_CORRUPT) << text;

    // Allowed are a byte order mark, a comment, blanks around names, mixed line ends and a last
    // line without one.
    ASSERT_OK(open("\xEF\xBB\xBF; pins\n[ List ]\r\n  b = \"x\"\n\na=2"));
    const auto key = Created(store, L"List");
    EXPECT_THAT(cf::ValueNames(*key), ElementsAre(L"b", L"a"));

    // Written out as it is, this text would close its own quote and start a new section, so the
    // save is refused.
    key->SetString(L"b", L"x\"\n[Injected]\nMode=\"");
    EXPECT_EQ(store->SaveKey(key.Get()), OBJERR_INVALIDARG);
}
} // namespace
