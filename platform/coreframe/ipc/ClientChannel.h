#pragma once

#include "Pipe.h"

#include <cf/Ipc.h>

namespace cf::ipc
{
HRESULT CreateClientChannel(const CEndpoint& endpoint, IIpcClientChannel** out);
} // namespace cf::ipc
