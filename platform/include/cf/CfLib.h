#pragma once

#include <cf/Persist.h>
#include <cf/Properties.h>

// The entry points of cfLib.dll, which are imported by ordinal. Each object comes with one reference for the
// caller, or is null. Code uses the typed functions of the other headers, which wrap these.
extern "C"
{
cf::IKeyValueCollection* CfCreateKeyValueCollection();
cf::IObjectList* CfCreateObjectList();
cf::IValueObject* CfCreateStringValue(const wchar_t* text);
cf::IValueObject* CfCreateNumberValue(DWORD number);
cf::IBufferValue* CfCreateBufferValue(const BYTE* data, size_t size);
cf::IBufferValue* CfSaveObject(cf::IObject* object);
cf::IObject* CfLoadObject(const BYTE* data, size_t size, cf::ISerializableFactory* classes);
cf::IFrameworkFactory* CfGetObjectFactory();
cf::IModuleLifetime* CfCreateObjectLoader();
cf::IValueObject* CfExpandPathVariable(const wchar_t* text);
cf::IValueObject* CfGetFrameworkDirectory();
cf::IValueObject* CfFindLocalizedFile(const wchar_t* folder, const wchar_t* fileName, LANGID* language);
void CfSubmitErrorReport(cf::IKeyValueCollection* report);

// An isolated installation keeps its settings apart, under its hive and silo.
void SetIsolationSilo(const wchar_t* silo);
void SetIsolationRegistryHive(const wchar_t* hive);
void SetIsolationRegistryView(DWORD viewFlag);
cf::IValueObject* CfGetSettingsRoot(DWORD* viewFlag);

// The product's own key under HKEY_LOCAL_MACHINE, and the registry view in which it lies.
cf::IValueObject* GetProductKeyPath();
DWORD GetRegistryViewFlag();
}

namespace cf
{
inline constexpr Property<HRESULT> REPORTKEY_CODE{0};
inline constexpr Property<DWORD> REPORTKEY_KIND{1};
inline constexpr Property<CStringW> REPORTKEY_MESSAGE{2};
inline constexpr Property<CStringW> REPORTKEY_APPLICATIONID{3};
inline constexpr Property<CStringW> REPORTKEY_SOURCE{4};
inline constexpr Property<uint64_t> REPORTKEY_LOCATION{5};
inline constexpr ListProperty REPORTKEY_FIELDS{6};

// A field is a collection with a name and a text; an attachment has data too, and its text is its title.
inline constexpr Property<CStringW> REPORTFIELD_NAME{0};
inline constexpr Property<CStringW> REPORTFIELD_TEXT{1};
inline constexpr Property<Bytes> REPORTFIELD_DATA{2};
} // namespace cf
