#pragma once

// Shared with the resource scripts.
#define IDI_PRODUCT 5020
