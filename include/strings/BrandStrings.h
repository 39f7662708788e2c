#pragma once

// In the brand module, which is not on the resource search list.
#define IDS_BRAND_THREAT_RESPONSE 5007
#define IDS_BRAND_PRODUCT_NAME 5200
