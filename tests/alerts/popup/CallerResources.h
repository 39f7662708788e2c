#pragma once

// What the test program, as an alert's caller, brings in its own module.
#define IDS_CALLER_KEY 1
#define IDS_CALLER_VALUE 2
#define IDS_CALLER_MISSING 3
#define IDH_GREEN 10
#define IDH_MAGENTA 11
