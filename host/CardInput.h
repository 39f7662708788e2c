#pragma once

#include "JsonInput.h"

// Fills the data of a card of any kind from the JSON file that docs/cards.md describes.
void ReadCardFile(const CStringW& path, const CProperties& card);

// What the user chose on a card that has closed.
Json DescribeAnswer(const CProperties& card);
