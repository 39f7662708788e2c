#pragma once

#include "CardPage.h"
#include "tocsin/SectionDetails.h"

#include <cf/Properties.h>

// The page's activity drop-down: its entries, and under each entry's number a list.
struct ContentRecord
{
    Markup options;
    Markup lists;
    DWORD itemCount = 0;
    bool isEmpty = true;
};

// Entry 0 is the performance graph, the sections follow, and the usage of a performance alert comes last.
ContentRecord BuildCategoryOptionList(const CProperties& data, const CSectionListData* sections, const CCardPage& page);
