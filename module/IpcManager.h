#pragma once

#include "module/SuiteObjects.h"

#include <cf/Ipc.h>

inline OBJRESULT LoadIpcManager(Ref<cf::IIpcManager>& out) noexcept
{
    return CreateSuiteObject({SuiteFolder::Framework, L"cfIPC.dll"}, cf::IIpcManager::ID, out);
}
