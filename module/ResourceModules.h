#pragma once

#include <cf/Handle.h>

// Puts the installation's resource modules, and then this module, on the resource search list. Only the first call
// does anything. GetFactory makes it; a program that links the library's code calls it itself.
void LoadResourceModules() noexcept;

// The first module of the search list that holds the icon group; null when none does.
HMODULE FindIconModule(UINT iconId) noexcept;

// The head of the search list: the texts in the user's language when they could be loaded.
HMODULE FirstResourceModule() noexcept;

// Owns a module and keeps it at the end of the search list for as long as it lives.
class CListedResourceModule
{
public:
    explicit CListedResourceModule(UniqueModule module);
    ~CListedResourceModule();

    CListedResourceModule(const CListedResourceModule&) = delete;
    CListedResourceModule& operator=(const CListedResourceModule&) = delete;

private:
    UniqueModule m_hModule;
};
