#pragma once

#define IDS_TOAST_TITLE 1
#define IDS_TOAST_REMINDER 2
