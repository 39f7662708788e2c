#pragma once

#include "module/Markup.h"

#include <cf/Properties.h>

// The message center's entry for an alert whose data are complete. Empty when its template is missing.
Markup BuildMessageText(const CProperties& alert);
