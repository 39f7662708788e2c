#include "Creators.h"
#include "DataFile.h"

#include <cf/CountedObject.h>
#include <cf/Paths.h>
#include <cf/Text.h>
#include <pxw/Exclusions.h>

namespace pxw
{
namespace
{
constexpr const wchar_t* EXCLUSIONS_FILE = L"%DATADIR%\\exclusions.json";
constexpr int INDENT = 2;

class CExclusionEntry final : public CCountedObject<IExclusionEntry>
{
public:
    explicit CExclusionEntry(CStringW path = {}, CStringW name = {}) noexcept
        : m_sPath(std::move(path)), m_sName(std::move(name))
    {
    }

    HRESULT SetPath(const wchar_t* path) override { return Take(path, m_sPath); }
    HRESULT GetPath(cf::IValueObject** out) override { return HandOut(m_sPath, out); }
    HRESULT SetName(const wchar_t* name) override { return Take(name, m_sName); }
    HRESULT GetName(cf::IValueObject** out) override { return HandOut(m_sName, out); }

private:
    static HRESULT Take(const wchar_t* text, CStringW& field) noexcept
    {
        RETURN_HR_IF(E_POINTER, !text);
        return Guarded([&] { return field = text, S_OK; });
    }

    static HRESULT HandOut(const CStringW& field, cf::IValueObject** out) noexcept
    {
        RETURN_HR_IF(E_POINTER, !out);
        return Guarded([&] { return cf::CreateStringValue(field).CopyTo(out), S_OK; });
    }

    CStringW m_sPath;
    CStringW m_sName;
};

// What is no entry travels as its JSON text, and so comes back unharmed.
Ref<cf::IObject> ItemFromJson(const Json& item)
{
    if (!item.contains("path"))
        return cf::CreateStringValue(FromUtf8(item.dump()));
    return MakeObject<CExclusionEntry>(FromUtf8(item.value("path", "")), FromUtf8(item.value("name", "")));
}

HRESULT AppendAsJson(const Ref<cf::IObject>& item, Json::array_t& items)
{
    if (const auto entry = item.As<IExclusionEntry>())
    {
        Ref<cf::IValueObject> path, name;
        RETURN_IF_FAILED(entry->GetPath(&path));
        RETURN_IF_FAILED(entry->GetName(&name));
        items.push_back({{"path", path->GetNarrowText()}, {"name", name->GetNarrowText()}});
        return S_OK;
    }

    const auto text = item.As<cf::IValueObject>();
    RETURN_HR_IF(E_INVALIDARG, !text);
    items.push_back(Json::parse(text->GetNarrowText()));
    return S_OK;
}

// The file holds each list under its kind in decimal. For one thread at a time.
class CExclusionStore final : public CCountedObject<IExclusionStore>
{
public:
    HRESULT Open() override
    {
        return Guarded([&] {
            m_lists.reset();
            Json lists;
            RETURN_IF_FAILED(LoadDataFile(EXCLUSIONS_FILE, lists));
            m_lists = std::move(lists);
            return S_OK;
        });
    }

    HRESULT Save() override
    {
        RETURN_HR_IF(E_UNEXPECTED, !m_lists);
        return Guarded([&] {
            const auto path = cf::ExpandPathVariable(EXCLUSIONS_FILE);
            RETURN_HR_IF(E_UNEXPECTED, !path);
            return cf::ReplaceWholeFile(*path, m_lists->dump(INDENT));
        });
    }

    HRESULT GetList(DWORD kind, cf::IObjectList** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        *out = nullptr;
        RETURN_HR_IF(E_UNEXPECTED, !m_lists);
        return ReadingJson([&] {
            const std::string name = std::to_string(kind);
            RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, !m_lists->contains(name));

            const Ref<cf::IObjectList> list = cf::CreateObjectList();
            for (const Json& item : ArrayAt(*m_lists, name.c_str()))
                RETURN_HR_IF(E_OUTOFMEMORY, !list->Append(ItemFromJson(item).Get()));
            list.CopyTo(out);
            return S_OK;
        });
    }

    HRESULT SetList(DWORD kind, cf::IObjectList* list) override
    {
        RETURN_HR_IF(E_POINTER, !list);
        RETURN_HR_IF(E_UNEXPECTED, !m_lists);
        return ReadingJson([&] {
            Json::array_t items;
            for (const auto& item : cf::ItemsOf<cf::IObject>(list))
                RETURN_IF_FAILED(AppendAsJson(item, items));
            (*m_lists)[std::to_string(kind)] = std::move(items);
            return S_OK;
        });
    }

private:
    // Nothing until Open has succeeded, so that a file which cannot be read is never overwritten.
    std::optional<Json> m_lists;
};
} // namespace

OBJRESULT CreateExclusionStore(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CExclusionStore>(iid, out, manager);
}

OBJRESULT CreateExclusionEntry(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CExclusionEntry>(iid, out, manager);
}
} // namespace pxw
