#pragma once

#include <atlstr.h>
#include <cf/Result.h>

#include <optional>

// How a registration reaches the settings store.
enum class SettingsLibrary
{
    Shared,  // through the framework's object loader, which keeps cfSet.dll loaded
    Trusted, // cfSet.dll loaded for each call, and only when the framework's verifier trusts it
};

// A value in the settings store, below VOLATILE_DATA, by which the suite's processes find one window.
// It holds only the place: nothing is read or removed unless asked for.
class CWindowRegistration
{
public:
    CWindowRegistration(const CStringW& subkey, CStringW valueName, SettingsLibrary library = SettingsLibrary::Shared);

    // The registered window, or null. A handle that a crash left behind counts as no registration.
    HWND Find() const noexcept;

    // The handle as it is stored, whether or not it still names a window.
    std::optional<HWND> Read() const noexcept;

    // The same, but CFERR_NOT_FOUND when nothing is stored, and any other failure as it came: from the settings
    // library, from a key that cannot be opened, or from a value that is not a number.
    OBJRESULT Lookup(HWND& window) const noexcept;

    // Overwrites whatever was registered.
    HRESULT Register(HWND window) const noexcept;

    // Removes the value, and the key with its last value. S_FALSE when nothing is registered, or a live window other
    // than `window` has taken the place meanwhile.
    HRESULT Unregister(HWND window) const noexcept;

private:
    CStringW m_sPath;
    CStringW m_sValueName;
    SettingsLibrary m_eLibrary;
};

// A window handle from its low 32 bits, which alone are significant and alone are stored. Windows widens them with
// their sign, as between 32- and 64-bit processes.
HWND WindowFromLowBits(DWORD lowBits) noexcept;

// A window that a caller's option names, which may hold only the low half of its handle; null when it is no window.
HWND OptionWindow(HWND stored) noexcept;

// Restores a minimised window and brings any other to the front.
void RevealWindow(HWND window) noexcept;
