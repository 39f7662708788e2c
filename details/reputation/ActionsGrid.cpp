/*
 * Writes the actions and connections of a reputation answer into the page's drop-down and the
 * lists that go with it. RenderActionsGrid reads both facts and hands them to CActionsGrid, where
 * an option's type tells which kind it stands for and its value ties it to a list. Options and
 * lists are looked up before they are created, so a later answer refills what an earlier one made.
 * This relies on the caller passing the same ActionTypeMap for the same page.
 */
#include "details/reputation/ActionsGrid.h"

#include "details/reputation/ConnectionText.h"
#include "JsonValue.h"
#include "SafeStringLoader.h"
#include "module/Markup.h"
#include "strings/CardPageStrings.h"
#include "strings/ReputationStrings.h"
#include "tocsin/CardProperties.h"

#include <cf/Guard.h>

namespace
{
constexpr DWORD NETWORK_TYPE = 2;
constexpr DWORD TEXTS_PER_GRID_ROW = 3;

constexpr const wchar_t* OPTION_OF_TYPE = L"option[type=%u]";
constexpr const wchar_t* OPTION_OF_VALUE = L"option[value=%u]";
constexpr const wchar_t* LIST_OF_VALUE = L"ul[didoptions][value=%u]";
constexpr const char* LIST_CONTAINER = "[FileActions] div.details";
constexpr const char* UNCLAIMED_NETWORK_LIST = R"([appcard] ul[didoptions][net=1][value="-1"])";
constexpr const char* NETWORK_GRID = R"([type="vgrid"])";

Ref<IHtmlPageObject> Find(IHtmlPageObject& parent, const wchar_t* selector, DWORD number)
{
    Ref<IHtmlPageObject> element;
    parent.QuerySelector(ToUtf8(Formatted(selector, number)).c_str(), element);
    return element;
}

// Kinds count from 1 and step over the network's number.
DWORD TypeOf(const CStringW& kind, ActionTypeMap& types)
{
    // With an empty map the first kind gets 1; the second would get 2, which is the network's, and
    // so gets 3; the third gets 4. The number comes from the map's size, so entries must not be
    // removed, or two kinds could share one. A known kind keeps its number.
    const DWORD next = static_cast<DWORD>(types.size()) + 1;
    return types.try_emplace(kind, next < NETWORK_TYPE ? next : next + 1).first->second;
}

struct ActionGroup
{
    CStringW kind;
    Markup rows;
};

// In the order in which the kinds first appear.
std::vector<ActionGroup> GroupByKind(cf::IObjectList& actions)
{
    const Markup row = Markup::Load(IDS_FILE_ROW);
    std::vector<ActionGroup> groups;
    for (const CProperties action : cf::ItemsOf<cf::IKeyValueCollection>(&actions))
    {
        const auto kind = action.Get(ACTIONKEY_KIND);
        if (!kind)
            continue;

        const CStringW name = kind->GetText();
        auto group = std::ranges::find(groups, name, &ActionGroup::kind);
        if (group == groups.end())
            group = groups.insert(group, {name});
        // An action without a target adds no row, but its kind still has a group and so gets an
        // option.
        if (const auto target = action.Get(ACTIONKEY_TARGET))
            group->rows += row.Format(CStringW(target->GetText()));
    }
    return groups;
}

HRESULT FillNetworkGrid(IHtmlPageObject& grid, cf::IObjectList& connections)
{
    json::value rows = json::array({});
    for (int index = 0; const auto& connection : cf::ItemsOf<cf::IValueObject>(&connections))
    {
        const auto [protocol, address, port] = SplitConnection(connection->GetText());
        JsonAppend(rows, json::object({{L"columnlist", json::array({protocol, address, port})},
                                       {L"attributelist", json::object({{L"idx", index++}})}}));
    }
    RETURN_IF_FAILED(grid.CallScript("storeData", rows));
    return TraceIfFailed(grid.CallScript("refreshGridData", json::value(L""), false));
}

// Leaves an empty list on a card that had none. An unfinished row does not count, so 7 texts give
// 2 rows.
DWORD CountGridRows(const CProperties& card)
{
    if (!card.Get(CARDPROP_GRIDROWS))
        card.Set(CARDPROP_GRIDROWS, cf::CreateObjectList());
    const auto texts = card.Get(CARDPROP_GRIDROWS);
    return texts ? texts->GetCount() / TEXTS_PER_GRID_ROW : 0;
}

// The page's drop-down of sections. An option shows the list that has its value.
class CActionsGrid
{
public:
    CActionsGrid(IHtmlPageObject& page, IHtmlPageObject& grid) noexcept : m_page(page), m_grid(grid) {}

    HRESULT ShowActions(cf::IObjectList& actions, ActionTypeMap& types) const
    {
        for (const auto& [kind, rows] : GroupByKind(actions))
        {
            int value = 0;
            Ref<IHtmlPageObject> list;
            RETURN_IF_FAILED_EXPECTED(EnsureOption(TypeOf(kind, types), kind, value));
            RETURN_IF_FAILED_EXPECTED(EnsureList(value, list));
            // Replaces the list's former rows, so an answer that comes again does not double them.
            // A failure here costs only this kind, whereas a missing option or list ends the loop.
            TraceIfFailed(SetInnerHtml(*list, rows));
        }
        return S_OK;
    }

    HRESULT ShowConnections(cf::IObjectList& connections) const
    {
        int value = 0;
        RETURN_IF_FAILED_EXPECTED(EnsureOption(NETWORK_TYPE, SafeLoadStringById(IDS_NETWORK_OPTION), value));

        Ref<IHtmlPageObject> element;
        // The list is found by its value of -1, which it loses here, so later answers pass over
        // this step. They find the option by its type and get the same value again.
        if (SUCCEEDED(m_page.QuerySelector(UNCLAIMED_NETWORK_LIST, element)))
            TraceIfFailed(element->SetIntProperty("value", value));
        if (SUCCEEDED(m_page.QuerySelector(NETWORK_GRID, element)))
            FillNetworkGrid(*element, connections);
        return S_OK;
    }

private:
    HRESULT EnsureOption(DWORD type, const CStringW& label, int& value) const
    {
        Ref<IHtmlPageObject> option = Find(m_grid, OPTION_OF_TYPE, type);
        if (option)
        {
            value = _wtoi(option->ReadProperty("value").value_or(L""));
            return S_OK;
        }

        Ref<IHtmlPageObject> dropDown;
        UINT count = 0;
        RETURN_IF_FAILED(m_grid.QuerySelector("popup", dropDown));
        RETURN_IF_FAILED(dropDown->GetChildCount(&count));
        value = FreeValueFrom(static_cast<int>(count));

        RETURN_IF_FAILED(dropDown->CreateChild("option", label, &option));
        RETURN_IF_FAILED(option->SetIntProperty("value", value));
        // The type is what lets the next call find this option instead of adding a second one.
        RETURN_IF_FAILED(option->SetIntProperty("type", static_cast<int>(type)));
        return TraceIfFailed(option->InsertInto(dropDown.Get(), count));
    }

    // A drop-down need not start at 0, so the count of its options may be the value of a threat's section.
    int FreeValueFrom(int value) const
    {
        // With options 1, 2 and 3 the count is 3, which is taken, so the answer is 4. Lists are
        // checked too, because EnsureList would hand over an existing list of that value and its
        // rows would be overwritten.
        while (Find(m_grid, OPTION_OF_VALUE, value) || Find(m_page, LIST_OF_VALUE, value))
            ++value;
        return value;
    }

    HRESULT EnsureList(int value, Ref<IHtmlPageObject>& list) const
    {
        list = Find(m_page, LIST_OF_VALUE, value);
        if (list)
            return S_OK;

        Ref<IHtmlPageObject> container;
        UINT count = 0;
        RETURN_IF_FAILED(m_page.QuerySelector(LIST_CONTAINER, container));
        RETURN_IF_FAILED(container->GetChildCount(&count));
        RETURN_IF_FAILED(container->CreateChild("ul", nullptr, &list));
        // LIST_OF_VALUE asks for this attribute, so without it the list would not be found again.
        RETURN_IF_FAILED(list->SetIntProperty("didoptions", 0));
        RETURN_IF_FAILED(list->SetIntProperty("value", value));
        return TraceIfFailed(list->InsertInto(container.Get(), count));
    }

    IHtmlPageObject& m_page;
    IHtmlPageObject& m_grid;
};
} // namespace

HRESULT RenderActionsGrid(IHtmlPageObject& page, const CProperties& card, IReputationResult& result,
                          ActionTypeMap& types, DWORD& count)
{
    Ref<IHtmlPageObject> element;
    RETURN_IF_FAILED_EXPECTED(page.GetPageObject("actions", element));
    const CActionsGrid grid(page, *element);

    if (const auto actions = ReadList(result, Fact::Actions))
    {
        // Counted before anything is shown, so the actions reach the caller's count even if the
        // drop-down cannot be filled.
        count += actions->GetCount();
        RETURN_IF_FAILED_EXPECTED(grid.ShowActions(*actions, types));
    }
    if (const auto connections = ReadList(result, Fact::Connections))
    {
        RETURN_IF_FAILED_EXPECTED(grid.ShowConnections(*connections));
        // This adds the rows of the card's own list, not the number of connections just shown.
        count += CountGridRows(card);
    }
    return S_OK;
}
