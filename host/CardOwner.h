#pragma once

#include <atlstr.h>

enum class CardMode
{
    Modeless,
    Modal,
};

// Shows the card of a JSON file as its owner: prints each notice, and the user's answer when the card has closed.
void RunCardFile(const CStringW& path, CardMode mode);
