#include "alerts/popup/PopupAlertItems.h"

namespace
{
constexpr DWORD ITEM_VERSION = 1;

bool Expect(bool succeeded, const wchar_t* complaint, const wchar_t* field = L"")
{
    if (!succeeded)
        TraceError(complaint, field);
    return succeeded;
}

struct FieldWriter
{
    cf::IArchive& archive;

    bool Version() const { return Expect(cf::CPersist::Write(archive, ITEM_VERSION), L"Archive.Write(1) == FALSE\n"); }

    bool Field(const auto& value, const wchar_t* name) const
    {
        return Expect(cf::CPersist::Write(archive, value), L"CPersist::Write(%s) == false\n", name);
    }
};

struct FieldReader
{
    cf::IArchive& archive;

    bool Version() const
    {
        DWORD version = 0;
        return Expect(cf::CPersist::Read(archive, version), L"Archive.Read(nVersion) == FALSE\n") &&
               Expect(version == ITEM_VERSION, L"switch(default)\n");
    }

    bool Field(auto& value, const wchar_t* name) const
    {
        return Expect(cf::CPersist::Read(archive, value), L"CPersist::Read(%s) == false\n", name);
    }
};

template <class Field, class Value>
HRESULT Store(Field& field, Value value) noexcept
{
    return Guarded([&] {
        field = value;
        return S_OK;
    });
}

template <class T>
HRESULT HandOut(const T& field, T* out) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !out);
    *out = field;
    return S_OK;
}

HRESULT HandOutText(const CStringW& text, cf::IValueObject** out) noexcept
{
    RETURN_HR_IF(E_INVALIDARG, !out);
    Ref<cf::IValueObject>::Adopt(std::exchange(*out, nullptr));
    return Guarded(E_POINTER, [&] {
        cf::CreateStringValue(text).CopyTo(out);
        return S_OK;
    });
}

template <class Item>
CStringW TextOf(Item& item, HRESULT (Item::*getter)(cf::IValueObject**))
{
    Ref<cf::IValueObject> text;
    return SUCCEEDED(TraceIfFailed((item.*getter)(&text))) && text ? text->GetText() : L"";
}
} // namespace

HRESULT CPopupAlertAction::SetText(const wchar_t* text)
{
    return Store(m_sActiontext, text);
}

HRESULT CPopupAlertAction::GetText(cf::IValueObject** out)
{
    return HandOutText(m_sActiontext, out);
}

HRESULT CPopupAlertAction::SetCallbackId(DWORD kind)
{
    return Store(m_nActionCB, kind);
}

HRESULT CPopupAlertAction::GetCallbackId(DWORD* kind)
{
    return HandOut(m_nActionCB, kind);
}

bool CPopupAlertAction::GetObjectId(GUID* out)
{
    return SUCCEEDED(HandOut(IPopupAlertAction::ID, out));
}

bool CPopupAlertAction::Transfer(auto fields)
{
    return Guarded([&] {
        return fields.Version() && fields.Field(m_sActiontext, L"m_sActiontext") &&
               fields.Field(m_nActionCB, L"m_nActionCB");
    });
}

bool CPopupAlertAction::Save(cf::IArchive& archive)
{
    return Transfer(FieldWriter{archive});
}

bool CPopupAlertAction::Load(cf::IArchive& archive)
{
    return Transfer(FieldReader{archive});
}

HRESULT CPopupAlertLink::SetKey(const wchar_t* key)
{
    return Store(m_sKey, key);
}

HRESULT CPopupAlertLink::GetKey(cf::IValueObject** out)
{
    return HandOutText(m_sKey, out);
}

HRESULT CPopupAlertLink::SetValue(const wchar_t* value)
{
    return Store(m_sValue, value);
}

HRESULT CPopupAlertLink::GetValue(cf::IValueObject** out)
{
    return HandOutText(m_sValue, out);
}

HRESULT CPopupAlertLink::SetLinkId(DWORD linkId)
{
    return Store(m_nLinkID, linkId);
}

HRESULT CPopupAlertLink::GetLinkId(DWORD* linkId)
{
    return HandOut(m_nLinkID, linkId);
}

HRESULT CPopupAlertLink::SetFilePath(bool filePath)
{
    return Store(m_bFilePath, filePath);
}

HRESULT CPopupAlertLink::GetFilePath(bool* filePath)
{
    return HandOut(m_bFilePath, filePath);
}

bool CPopupAlertLink::GetObjectId(GUID* out)
{
    return SUCCEEDED(HandOut(IPopupAlertLink::ID, out));
}

bool CPopupAlertLink::Transfer(auto fields)
{
    return Guarded([&] {
        return fields.Version() && fields.Field(m_sKey, L"m_sKey") && fields.Field(m_sValue, L"m_sValue") &&
               fields.Field(m_nLinkID, L"m_nLinkID") && fields.Field(m_bFilePath, L"m_bFilePath");
    });
}

bool CPopupAlertLink::Save(cf::IArchive& archive)
{
    return Transfer(FieldWriter{archive});
}

bool CPopupAlertLink::Load(cf::IArchive& archive)
{
    return Transfer(FieldReader{archive});
}

std::vector<TableRow> ReadTableRows(cf::IObjectList* items)
{
    std::vector<TableRow> rows;
    for (const auto& item : cf::ItemsOf<IPopupAlertLink>(items))
    {
        TableRow row{TextOf(*item, &IPopupAlertLink::GetKey), TextOf(*item, &IPopupAlertLink::GetValue)};
        item->GetLinkId(&row.linkId);
        item->GetFilePath(&row.isFilePath);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::optional<CStringW>> ReadActionTexts(cf::IObjectList* actions)
{
    std::vector<std::optional<CStringW>> texts;
    Ref<cf::IObject> entry;
    for (DWORD index = 0; actions && actions->GetAt(index, &entry); ++index)
    {
        const auto action = entry.As<IPopupAlertAction>();
        texts.push_back(action ? std::optional(TextOf(*action, &IPopupAlertAction::GetText)) : std::nullopt);
    }
    return texts;
}
