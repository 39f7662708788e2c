#pragma once

#include "alerts/notify/NotifyAlert.h"

#include <optional>

// Hands the alert to the framework's toast sender, if the suite asks for toasts. Nothing when it does not, or when
// this alert needs the slide-in window all the same.
std::optional<NotifyStatus> SendAsToast(IAlertCollectionSource& alert, const Ref<IAlertResponseSink>& sink,
                                        uint64_t parameter);
