/*
 * Prints or changes the settings store, depending on how many arguments there are. A key alone
 * prints its whole tree, a key and a name print one value, and a third argument is written and
 * saved. Reading goes through OpenKey, which fails on a missing key; only writing creates one.
 */
#include "Commands.h"

#include <cf/Settings.h>

namespace
{
Json ReadValue(cf::ISettingsKey& key, const CStringW& name)
{
    // The types are tried in turn, each read giving nothing if it does not apply. Null means that
    // none of them did, which PrintValue reports as a missing value.
    if (const auto number = cf::ReadDword(key, name))
        return *number;
    if (const auto number = cf::ReadQword(key, name))
        return *number;
    const auto text = cf::ReadString(key, name);
    return text ? Json(ToUtf8(*text)) : Json();
}

Ref<cf::ISettingsKey> OpenKey(cf::ISettingsManager& settings, const CStringW& path)
{
    Ref<cf::ISettingsKey> key;
    const OBJRESULT result = settings.OpenKey(path, &key);
    if (result == CFERR_NOT_FOUND)
        Fail("there is no key " + ToUtf8(path));
    Check(result, "open " + ToUtf8(path));
    return key;
}

Json ReadTree(cf::ISettingsManager& settings, const CStringW& path)
{
    const auto key = OpenKey(settings, path);
    Json tree = Json::object();
    for (const CStringW& name : cf::ValueNames(*key))
        tree[ToUtf8(name)] = ReadValue(*key, name);
    // Each level is opened by its full path: subkey B of A is read as A\B. A key without values
    // and subkeys gives an empty object, which ends the recursion.
    for (const CStringW& name : cf::SubkeyNames(*key))
        tree[ToUtf8(name)] = ReadTree(settings, path + L'\\' + name);
    return tree;
}

void PrintValue(cf::ISettingsManager& settings, const CStringW& path, const CStringW& name)
{
    const Json value = ReadValue(*OpenKey(settings, path), name);
    if (value.is_null())
        Fail(ToUtf8(path) + " has no value " + ToUtf8(name));
    PrintJson(value);
}

OBJRESULT WriteValue(cf::ISettingsKey& key, const CStringW& name, const CStringW& value, bool asText)
{
    const auto number = asText ? std::nullopt : TryParseNumber(value);
    // Without --text the number picks the type: 3 is stored as a DWORD, 4294967296 exceeds
    // MAXDWORD and becomes a QWORD, and abc stays a string. With --text 3 is a string too.
    if (!number)
        return key.SetString(name, value);
    return *number > MAXDWORD ? key.SetQword(name, *number) : key.SetDword(name, static_cast<DWORD>(*number));
}

void Run(CArguments& arguments)
{
    const bool asText = arguments.TakeFlag(L"--text");
    CStringW path = arguments.Take("KEY");
    const auto name = arguments.TakeOptional();
    const auto value = arguments.TakeOptional();
    arguments.ExpectEnd();

    // A shell would eat the backslashes.
    path.Replace(L"/", L"\\");

    Ref<cf::ISettingsManager> settings;
    Check(cf::CreateObject(cf::OBJID_SettingsManager, settings), "open the settings store");
    if (!name)
        return PrintJson(ReadTree(*settings, path));
    if (!value)
        return PrintValue(*settings, path, *name);

    Ref<cf::ISettingsKey> key;
    Check(settings->CreateKey(path, &key), "create " + ToUtf8(path));
    // A value that cannot be set ends the command here, before anything is saved.
    Check(WriteValue(*key, *name, *value, asText), "set " + ToUtf8(*name));
    Check(settings->SaveKey(key.Get()), "save " + ToUtf8(path));
}
} // namespace

const Command SETTING_COMMAND{
    L"setting", "KEY [NAME [VALUE [--text]]]",
    "Prints a key or value of the settings store, or sets the value: setting GuardSuite/Layout Product 3", Run};
