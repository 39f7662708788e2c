#pragma once

// What the test program, as a producer, brings in its own module.
#define IDH_PICTURE 20
