/*
 * Turns one threat record into rows for display, grouped in a ThreatItemMap. OpenEngineThreat
 * obtains a list of item records, and CollectThreatItems takes such a list, or null, and picks the
 * source of the rows by the threat's type. Listed items are judged one by one through m_access,
 * while archives, mail and containers are judged as a whole; a text that may not be read gives way
 * to NO_ACCESS. The caller's map is not cleared first. The fallback that builds items from paths
 * also writes their count back into the threat.
 */
#include "details/threat/ThreatItemAccessHelper.h"

#include "details/threat/NestedObjects.h"

namespace
{
// The UNC form has to go first, because the shorter prefix is also its beginning.
// \\?\UNC\server\share\a.txt becomes \\server\share\a.txt; in the other order it would end up as
// UNC\server\share\a.txt. A local \\?\C:\a.txt becomes C:\a.txt.
CStringW WithoutLongPathPrefixes(CStringW path)
{
    path.Replace(LR"(\\?\UNC\)", LR"(\\)");
    path.Replace(LR"(\\?\)", L"");
    return path;
}

ThreatItemRecord FillItemRecord(IThreatRecord& item, CStringW text)
{
    // An absent entry differs from a zero: absent gives None, 0 gives One, and 1 or more gives
    // Several. The comparison alone would turn an absent entry into Several, so the initializer
    // below tests for presence again.
    const auto moreValues = ReadValue(item, ITEMKEY_MOREVALUES);
    const ValueCount values = moreValues == 0u ? ValueCount::One : ValueCount::Several;
    return {
        .text = std::move(text),
        .action = ReadValue(item, ITEMKEY_ACTION).value_or(ItemAction::Remove),
        .state = ReadValue(item, ITEMKEY_STATE).value_or(ItemState::Untouched),
        .kind = ReadValue(item, ITEMKEY_KIND).value_or(ItemKind::Unknown),
        .detail = GetThreatStringText(item, ITEMKEY_DETAIL),
        .values = moreValues ? values : ValueCount::None,
    };
}

// Appends one row for each path, with all but the text left at its defaults. The first failure
// ends the loop, and rows appended before it stay in the map. A list without paths creates no
// entry for the key.
HRESULT CollectPathList(IThreatRecord& threat, ItemCategory key, ThreatItemMap& out)
{
    Ref<IThreatObjectList> paths;
    DWORD count = 0;
    RETURN_IF_FAILED(GetNestedThreatList(&threat, THREATKEY_PATHS, paths));
    RETURN_IF_FAILED(paths->GetCount(&count));
    for (DWORD index = 0; index < count; ++index)
    {
        Ref<cf::IValueObject> path;
        RETURN_IF_FAILED(paths->GetTextAt(index, &path));
        RETURN_HR_IF(E_FAIL, !path);
        out[key].push_back({WithoutLongPathPrefixes(path->GetText())});
    }
    return S_OK;
}

size_t GetItemCount(IThreatRecord& container)
{
    const auto resolved = ReadValue(container, THREATKEY_RESOLVEDCOUNT);
    const auto unresolved = ReadValue(container, THREATKEY_UNRESOLVEDCOUNT);
    // A total needs both counts: 2 resolved and 3 unresolved give 5, but 2 resolved with no
    // unresolved entry gives 0.
    return resolved && unresolved ? size_t{*resolved} + *unresolved : 0;
}

bool DescribeInfectedFile(IThreatRecord& item, IThreatObjectList& paths, DWORD index, bool isResolved)
{
    Ref<cf::IValueObject> path;
    // The chain stops at the first failure, and the test of path guards the GetText call after it.
    // An unresolved item gets no state at all, which FillItemRecord later reads as Untouched. On
    // false the caller drops the item, half filled as it may be.
    return SUCCEEDED(item.SetDword(ITEMKEY_CATEGORY.id, static_cast<DWORD>(ItemCategory::InfectedFile))) &&
           SUCCEEDED(paths.GetTextAt(index, &path)) && path &&
           SUCCEEDED(item.SetString(ITEMKEY_PATH.id, path->GetText())) &&
           (!isResolved || SUCCEEDED(item.SetDword(ITEMKEY_STATE.id, static_cast<DWORD>(ItemState::Done))));
}
} // namespace

HRESULT ThreatItemAccessHelper::OpenEngineThreat(Ref<IThreatObjectList>& out) const
{
    if (SUCCEEDED(JoinCarriedLists(out)))
        return S_OK;
    if (SUCCEEDED(m_engine.OpenThreatItems(ReadValue(m_threat, THREATKEY_GUID).value_or(NULL_ID), out)))
        return S_OK;
    RETURN_IF_FAILED_EXPECTED(ListPathsAsItems(out));
    // S_FALSE also passes SUCCEEDED, so a caller that must tell built items from real ones has to
    // compare the result itself.
    return S_FALSE;
}

HRESULT ThreatItemAccessHelper::JoinCarriedLists(Ref<IThreatObjectList>& out) const
{
    Ref<IThreatRecord> lists;
    Ref<IThreatObjectList> joined;
    DWORD listCount = 0;
    RETURN_IF_FAILED_EXPECTED(GetNestedRecord(&m_threat, THREATKEY_ITEMLISTS, lists));
    RETURN_IF_FAILED(lists->GetEntryCount(&listCount));
    RETURN_IF_FAILED_EXPECTED(m_engine.Create(OBJID_EngineList, joined));

    for (DWORD index = 0; index < listCount; ++index)
    {
        Ref<cf::IObject> entry;
        TraceIfFailed(lists->GetEntryAt(index, ThreatObjectType::List, &entry));
        for (const Ref<IThreatRecord>& item : RecordsOf(entry.As<IThreatObjectList>().Get()))
            RETURN_IF_FAILED(joined->Add(item.Get()));
    }

    DWORD count = 0;
    // A joined list without items counts as a failure, so that OpenEngineThreat moves on to the
    // store. The caller's reference is replaced only after this check.
    RETURN_HR_IF_EXPECTED(E_FAIL, FAILED(joined->GetCount(&count)) || count == 0);
    out = std::move(joined);
    return S_OK;
}

HRESULT ThreatItemAccessHelper::ListPathsAsItems(Ref<IThreatObjectList>& out) const
{
    RETURN_HR_IF_EXPECTED(E_FAIL,
                          GetThreatType(m_threat) != ThreatType::Standard || !m_threat.HasValue(THREATKEY_PATHS));

    Ref<IThreatObjectList> paths, items;
    DWORD count = 0;
    RETURN_IF_FAILED(GetNestedThreatList(&m_threat, THREATKEY_PATHS, paths));
    RETURN_IF_FAILED(paths->GetCount(&count));
    RETURN_IF_FAILED_EXPECTED(m_engine.Create(OBJID_EngineList, items));

    const auto state = ReadValue(m_threat, THREATKEY_STATE);
    // A threat without a state compares unequal to both values, so its items are not marked as
    // done.
    const bool isResolved = state == ThreatState::Removed || state == ThreatState::Repaired;
    for (DWORD index = 0; index < count; ++index)
    {
        Ref<IThreatRecord> item;
        RETURN_IF_FAILED_EXPECTED(m_engine.Create(OBJID_EngineItem, item));
        if (DescribeInfectedFile(*item, *paths, index, isResolved))
            RETURN_IF_FAILED(items->Add(item.Get()));
    }

    // From here count holds the items that were built, no longer the paths: with 3 paths of which
    // one could not be described, it is 2. That is the number stored in the threat. Failing to
    // store it is only traced, since the list itself is complete.
    RETURN_HR_IF(E_FAIL, FAILED(items->GetCount(&count)) || count == 0);
    out = std::move(items);
    TraceIfFailed(StoreItemCount(count));
    return S_OK;
}

// The count goes into a record of its own, with the category's number as the key, and that record
// is attached to the threat. The method can be const because m_threat is a reference to an object
// outside the helper.
HRESULT ThreatItemAccessHelper::StoreItemCount(DWORD count) const
{
    Ref<IThreatRecord> counts;
    RETURN_IF_FAILED_EXPECTED(m_engine.Create(OBJID_EngineItem, counts));
    RETURN_IF_FAILED_EXPECTED(counts->SetDword(static_cast<DWORD>(ItemCategory::InfectedFile), count));
    return m_threat.SetObject(THREATKEY_ITEMCOUNTS, counts.Get());
}

HRESULT ThreatItemAccessHelper::CollectThreatItems(IThreatObjectList* list, ThreatType type, ThreatItemMap& out) const
{
    using enum ThreatType;
    RETURN_IF_FAILED_EXPECTED(m_access.Prepare());

    // The order of the branches matters. These types use the threat's own paths even when a list
    // is given, whereas a boot record or a container is read from the threat only when there is no
    // list.
    if (type == Archive || type == MailAttachment || type == Mailbox)
    {
        if (IsThreatAccessible(nullptr))
            CollectPathList(m_threat, ItemCategory::None, out);
        else
            out[ItemCategory::None].push_back({NO_ACCESS});
    }
    else if (list)
        return CollectListedItems(*list, out);
    else if (type == MasterBootRecord || type == BootRecord)
        out[ItemCategory::None].push_back({GetThreatStringText(m_threat, THREATKEY_BOOTDRIVE)});
    else if (type == Container)
        CollectContents(out);
    return S_OK;
}

HRESULT ThreatItemAccessHelper::CollectListedItems(IThreatObjectList& list, ThreatItemMap& out) const
{
    DWORD count = 0;
    RETURN_IF_FAILED(list.GetCount(&count));
    for (const Ref<IThreatRecord>& item : RecordsOf(&list))
    {
        const auto category = ReadValue(*item, ITEMKEY_CATEGORY);
        // The category is the key of the map, so an item without one has no place in it and is
        // skipped.
        if (!category)
            continue;

        const bool isReadable = m_access.MayRead(ReadValue(*item, ITEMKEY_ACCESS));
        out[*category].push_back(
            FillItemRecord(*item, isReadable ? WithoutLongPathPrefixes(GetThreatStringText(*item, ITEMKEY_PATH))
                                             : CStringW(NO_ACCESS)));
    }
    return S_OK;
}

HRESULT ThreatItemAccessHelper::CollectContents(ThreatItemMap& out) const
{
    if (!IsThreatAccessible(nullptr))
    {
        // The contents stay hidden, but their number shows: 2 resolved and 3 unresolved give five
        // NO_ACCESS rows. A total of 0 adds nothing.
        if (const size_t hidden = GetItemCount(m_threat))
            out[ItemCategory::None].assign(hidden, {NO_ACCESS});
        return S_OK;
    }

    Ref<IThreatObjectList> contents;
    DWORD count = 0;
    RETURN_IF_FAILED(GetNestedThreatList(&m_threat, THREATKEY_CONTENTS, contents));
    RETURN_IF_FAILED(contents->GetCount(&count));
    for (DWORD index = 0; index < count; ++index)
    {
        // The key is the position in the container, not a real category. A chain that cannot be
        // opened still gets one blank row, so a failure at position 2 remains visible under key 2.
        if (Ref<IThreatRecord> inner; SUCCEEDED(GetListRecord(*contents, index, inner)))
            CollectPathList(*inner, ItemCategory{index}, out);
        else
            out[ItemCategory{index}].emplace_back();
    }
    return S_OK;
}

bool ThreatItemAccessHelper::IsThreatAccessible(IThreatObjectList* list, Property<CStringW> descriptor) const
{
    // The descriptor argument matters only when no first item can be fetched; otherwise that
    // item's own ITEMKEY_ACCESS decides.
    if (Ref<IThreatRecord> first; list && SUCCEEDED(GetListRecord(*list, 0, first)))
        return m_access.MayRead(ReadValue(*first, ITEMKEY_ACCESS));
    return m_access.MayRead(ReadValue(m_threat, descriptor));
}
