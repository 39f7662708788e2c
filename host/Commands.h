#pragma once

#include "Command.h"

// Each is defined in a file of its own under commands/, and has a row in the table of Main.cpp.
extern const Command ALERT_COMMAND;
extern const Command CARD_COMMAND;
extern const Command FEATURE_COMMAND;
extern const Command MESSAGE_COMMAND;
extern const Command NOTIFY_COMMAND;
extern const Command REPUTATION_COMMAND;
extern const Command SERVE_COMMAND;
extern const Command SETTING_COMMAND;
extern const Command TELEMETRY_COMMAND;
extern const Command TOUR_COMMAND;
