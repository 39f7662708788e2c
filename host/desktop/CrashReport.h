#pragma once

// From now on a crash, a trap or a failed assertion prints a backtrace and ends the process at once.
void InstallCrashReport();
