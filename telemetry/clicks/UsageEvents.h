#pragma once

#include "KeySnapshot.h"

#include "telemetry/DataPoint.h"

// One event for each distinct click time of an element, earliest first. None for an element that is not known.
std::vector<DataPoint> ClickEvents(const CStringW& areaName, const CKeySnapshot& element);

// The one event of a record of the in-product search. None for a record of any other area.
std::vector<DataPoint> CustomRecordEvents(const CStringW& areaName, const CKeySnapshot& record);
