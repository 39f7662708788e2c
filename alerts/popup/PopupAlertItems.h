#pragma once

#include "tocsin/AlertProperties.h"

#include <cf/CountedObject.h>
#include <cf/Persist.h>

// The items of an alert's two lists. Each is filled before it enters its list and only read afterwards, so none
// has a lock. A Load that fails keeps the fields that it had read until then.

class CPopupAlertAction final : public CCountedObject<IPopupAlertAction, cf::ISerializableObject>
{
public:
    HRESULT SetText(const wchar_t* text) override;
    HRESULT GetText(cf::IValueObject** out) override;
    HRESULT SetCallbackId(DWORD kind) override;
    HRESULT GetCallbackId(DWORD* kind) override;

    bool GetObjectId(GUID* out) override;
    bool Save(cf::IArchive& archive) override;
    bool Load(cf::IArchive& archive) override;

private:
    bool Transfer(auto fields);

    CStringW m_sActiontext;
    DWORD m_nActionCB = 0;
};

class CPopupAlertLink final : public CCountedObject<IPopupAlertLink, cf::ISerializableObject>
{
public:
    HRESULT SetKey(const wchar_t* key) override;
    HRESULT GetKey(cf::IValueObject** out) override;
    HRESULT SetValue(const wchar_t* value) override;
    HRESULT GetValue(cf::IValueObject** out) override;
    HRESULT SetLinkId(DWORD linkId) override;
    HRESULT GetLinkId(DWORD* linkId) override;
    HRESULT SetFilePath(bool filePath) override;
    HRESULT GetFilePath(bool* filePath) override;

    bool GetObjectId(GUID* out) override;
    bool Save(cf::IArchive& archive) override;
    bool Load(cf::IArchive& archive) override;

private:
    bool Transfer(auto fields);

    CStringW m_sKey;
    CStringW m_sValue;
    DWORD m_nLinkID = ALERT_NO_LINK;
    bool m_bFilePath = false;
};

// What a row says, read through its interface: a host that makes the document itself may bring rows of its own.
struct TableRow
{
    CStringW key;
    CStringW value;
    DWORD linkId = ALERT_NO_LINK;
    bool isFilePath = false;
};

std::vector<TableRow> ReadTableRows(cf::IObjectList* items);

// Empty at the position of an entry that is no action, so that the others keep their indices.
std::vector<std::optional<CStringW>> ReadActionTexts(cf::IObjectList* actions);
