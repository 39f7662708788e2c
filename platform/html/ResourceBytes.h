#pragma once

#include <cf/Handle.h>

#include <string_view>

// Valid while the module stays loaded; empty when the resource cannot be read.
inline std::string_view ResourceBytes(HMODULE module, HRSRC resource) noexcept
{
    const void* data = resource ? LockResource(LoadResource(module, resource)) : nullptr;
    return data ? std::string_view(static_cast<const char*>(data), SizeofResource(module, resource)) : "";
}

// A file that Engine.rc names.
inline std::string_view EmbeddedFile(const wchar_t* name) noexcept
{
    return ResourceBytes(ThisModule(), FindResourceW(ThisModule(), name, RT_RCDATA));
}
