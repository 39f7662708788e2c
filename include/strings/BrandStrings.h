#pragma once

// The name inside sentences; it is looked up like any other string.
#define IDS_PRODUCT_SHORT_NAME 5028

// In the brand module, which is not on the resource search list.
#define IDS_BRAND_THREAT_RESPONSE 5007
#define IDS_BRAND_PRODUCT_NAME 5200
