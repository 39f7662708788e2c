#include "appcard/cards/Exclusions.h"

#include "details/reputation/Plugin.h"
#include "module/FrameworkResults.h"

#include <cf/Paths.h>

namespace
{
using Items = std::vector<Ref<cf::IObject>>;

// All of them: what is no entry belongs to another user of the store and has to be written back.
HRESULT ReadItems(IExclusionStore* store, Items& items)
{
    RETURN_HR_IF(E_FAIL, !store);
    RETURN_IF_FAILED(store->Open());

    Ref<cf::IObjectList> list;
    if (const HRESULT result = store->GetList(EXCLUSIONS_PERFORMANCE, &list); result != HR_NOT_FOUND)
        RETURN_IF_FAILED(result);
    for (DWORD index = 0; list && index < list->GetCount(); ++index)
        RETURN_HR_IF(E_FAIL, !list->GetAt(index, &items.emplace_back()));
    return S_OK;
}

HRESULT WriteItems(IExclusionStore& store, const Items& items)
{
    const Ref<cf::IObjectList> list = cf::CreateObjectList();
    for (const auto& item : items)
        RETURN_HR_IF(E_FAIL, !list->Append(item.Get()));
    RETURN_IF_FAILED(store.SetList(EXCLUSIONS_PERFORMANCE, list.Get()));
    return TraceIfFailed(store.Save());
}

auto IsEntryOf(const CStringW& path)
{
    return [&path](const Ref<cf::IObject>& item) {
        const auto entry = item.As<IExclusionEntry>();
        Ref<cf::IValueObject> stored;
        return entry && SUCCEEDED(entry->GetPath(&stored)) && stored && path.CompareNoCase(stored->GetText()) == 0;
    };
}

CStringW ProgramName(const CStringW& path)
{
    if (cf::CFileVersionInfo version; version.Load(path) && !version.GetDescription().IsEmpty())
        return version.GetDescription();

    cf::CPathParts parts;
    parts.Set(path);
    return parts.GetTitle();
}

HRESULT AppendEntry(Items& items, const CStringW& path)
{
    Ref<IExclusionEntry> entry;
    RETURN_IF_FAILED_EXPECTED(MapFrameworkResult(CreatePxwObject(entry)));
    RETURN_IF_FAILED(entry->SetName(ProgramName(path)));
    RETURN_IF_FAILED(entry->SetPath(path));
    items.push_back(std::move(entry));
    return S_OK;
}
} // namespace

HRESULT IsExcluded(IExclusionStore* store, const CStringW& path, bool& excluded)
{
    excluded = false;
    Items items;
    RETURN_IF_FAILED_EXPECTED(ReadItems(store, items));
    excluded = std::ranges::any_of(items, IsEntryOf(path));
    return S_OK;
}

HRESULT SwitchExclusion(IExclusionStore* store, const CStringW& path, bool& excluded)
{
    Items items;
    RETURN_IF_FAILED_EXPECTED(ReadItems(store, items));
    const bool wasExcluded = std::erase_if(items, IsEntryOf(path)) != 0;
    if (!wasExcluded)
        RETURN_IF_FAILED_EXPECTED(AppendEntry(items, path));

    RETURN_IF_FAILED_EXPECTED(WriteItems(*store, items));
    excluded = !wasExcluded;
    return S_OK;
}
