#pragma once

// The consent plugin's answer to whether this user may act as an administrator. False when it cannot be asked.
bool IsVaultixAvailable();
