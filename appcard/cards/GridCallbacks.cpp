/*
 * Answers the page's questions about a grid that is stored as one flat list, three items to a row.
 * All answers find their cells by that layout, through CountRows or ReadRow.
 */
#include "appcard/cards/GridCallbacks.h"

#include <cf/Text.h>

namespace
{
constexpr DWORD GRID_COLUMNS = 3;

using GridRow = std::array<Ref<cf::IValueObject>, GRID_COLUMNS>;

DWORD CountRows(cf::IObjectList* grid)
{
    // Items that do not fill a row are not counted: 7 items make 2 rows.
    return grid ? grid->GetCount() / GRID_COLUMNS : 0;
}

GridRow ReadRow(cf::IObjectList& grid, int64_t row)
{
    GridRow cells;
    // Row 2 starts at index 6. In 64 bits the product cannot overflow for a row from the page, and
    // a negative or too large index leaves its cell null.
    int64_t index = row * GRID_COLUMNS;
    for (auto& cell : cells)
    {
        if (Ref<cf::IObject> item;
            index >= 0 && index < grid.GetCount() && grid.GetAt(static_cast<DWORD>(index), &item))
            cell = item.As<cf::IValueObject>();
        ++index;
    }
    return cells;
}
} // namespace

json::value GridRowCount(cf::IObjectList* grid)
{
    return json::array({CountRows(grid)});
}

json::value GridRowData(cf::IObjectList* grid, int row)
{
    if (!grid)
        return {};

    json::value columns;
    for (const auto& cell : ReadRow(*grid, row))
        JsonAppend(columns, cell ? cell->GetText() : L"");
    return json::object({{L"columnlist", columns}, {L"attributelist", json::object({{L"idx", row}})}});
}

json::value GridContent(cf::IObjectList* grid)
{
    const DWORD rows = CountRows(grid);
    if (rows == 0)
        return {};

    CStringW lines;
    for (DWORD row = 0; row < rows; ++row)
    {
        if (const auto [first, second, third] = ReadRow(*grid, row); first && second && third)
            lines.AppendFormat(L"%u. %s %s %s\r\n", row + 1, first->GetText(), second->GetText(), third->GetText());
    }
    return lines;
}
