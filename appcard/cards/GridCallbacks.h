#pragma once

#include "JsonValue.h"

#include <cf/Values.h>

// The page's questions about CARDPROP_GRIDROWS. Without a list, the last two answer the empty value.

json::value GridRowCount(cf::IObjectList* grid);

// A cell that is not there is the empty text.
json::value GridRowData(cf::IObjectList* grid, int row);

// Numbered lines. A row that lacks a cell is left out and keeps its number.
json::value GridContent(cf::IObjectList* grid);
