#pragma once

#include <functional>

// Holds the session's notifications while `post` runs, then waits for their summary to come and go.
void HoldNotificationsDuring(const std::function<void()>& post);
