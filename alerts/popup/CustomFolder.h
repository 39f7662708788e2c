#pragma once

#include "module/WindowRegistration.h"
#include "tocsin/AlertProperties.h"

// Where the one window of the alert's custom folder is registered; nothing for an alert that names no folder.
inline std::optional<CWindowRegistration> CustomFolderRegistration(const CProperties& alert)
{
    const CStringW folder = alert.GetOrDefault(ALERTPROP_CUSTOMFOLDER);
    if (folder.IsEmpty())
        return std::nullopt;
    return CWindowRegistration(L"AlertCustom\\" + folder, L"handle");
}
