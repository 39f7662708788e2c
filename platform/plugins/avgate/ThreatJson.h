#pragma once

#include "Members.h"

namespace avgate
{
// A threat of any form, as docs/threat-data.md describes it. Throws for one that is malformed.
Ref<IThreatRecord> ReadThreat(const Json& threat);
} // namespace avgate
