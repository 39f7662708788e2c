#pragma once

#include <cf/Properties.h>

// The page's variable "threatLevel".
enum class FirewallThreatLevel
{
    None = 0,
    Low = 1,
    Medium = 2,
    High = 3,
};

// From the firewall's own finding and the program's reputation. That the reputation service vouches for the
// program counts only when its rating is poor or favourable.
FirewallThreatLevel ComputeThreatLevel(const CProperties& card, bool isVouchedFor);
