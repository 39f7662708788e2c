#pragma once

#define IDS_HELD_SUMMARY_LINK 511
#define IDS_HELD_SUMMARY 514

// A notification with this heading never goes out as a toast.
#define IDS_WINDOW_ONLY_HEADING 35006
