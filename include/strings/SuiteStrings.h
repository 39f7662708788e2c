#pragma once

// The texts of "gsRes.loc", which is not on the resource search list.
#define IDS_HELP_FAILED_CAPTION 8200
#define IDS_HELP_DOCUMENT_FAILED 8201
#define IDS_HELP_SERVICE_FAILED 8203
#define IDS_BROWSER_FAILED_HEADING 60000
#define IDS_BROWSER_FAILED_MESSAGE 60001
