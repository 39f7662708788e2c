#pragma once

#include <atlstr.h>

// The installed product's id from the registry, or the default one.
CStringW ReadProductId();

// The product id, a hyphen and 32 new hexadecimal digits, in lower case. It ties a request's traces together.
CStringW NewRequestId(const CStringW& productId);
