#pragma once

// Under Wine the browser is a Unix process, so memory and wake-ups are read from /proc.

#include "Child.h"

#include <vector>

using ProcessIds = std::vector<int>;

CStringW WindowsPathOf(const std::string& unixPath);

// Empty when there is no such file.
std::string ReadUnixFile(const std::string& path);

int UnixIdOf(const CChild& child);

// Every living process of the child's browser.
ProcessIds BrowserProcessesOf(const CChild& child);

// Resident memory, with a shared page divided among those that map it.
double ProportionalMegabytes(const ProcessIds& processes);

// Resident memory that no file stands behind: where a leak shows.
double AnonymousMegabytes(const ProcessIds& processes);

// How often the process's living threads have gone to sleep.
double SleepCount(int process);
