#include "ElementTable.h"

#include "CardElements.h"
#include "ClickStore.h"

namespace
{
constexpr const wchar_t* MAIN_WINDOW[] = {L"security", L"identity", L"performance", L"settings", L"help"};
constexpr const wchar_t* TRAY_MENU[] = {L"open", L"quickScan", L"update", L"history", L"silentMode"};
constexpr const wchar_t* SETTINGS[] = {L"apply", L"cancel", L"restoreDefaults"};
constexpr const wchar_t* TOASTS[] = {L"open", L"dismiss"};
constexpr const wchar_t* SCANS[] = {L"quick", L"full", L"custom", L"pause", L"stop"};
constexpr const wchar_t* SCAN_RESULTS[] = {L"fix", L"details", L"export"};
constexpr const wchar_t* HISTORY[] = {L"filter", L"details", L"clear", L"export"};
constexpr const wchar_t* QUARANTINE[] = {L"restore", L"remove", L"submit"};
constexpr const wchar_t* FIREWALL[] = {L"addRule", L"editRule", L"removeRule", L"reset"};
constexpr const wchar_t* UPDATES[] = {L"check", L"install", L"postpone"};
constexpr const wchar_t* PERFORMANCE[] = {L"optimize", L"cleanUp", L"startupItems"};
constexpr const wchar_t* BACKUP[] = {L"run", L"restore", L"configure"};
constexpr const wchar_t* IDENTITY[] = {L"unlock", L"lock", L"addLogin"};
constexpr const wchar_t* ACCOUNT[] = {L"signIn", L"signOut", L"renew"};
constexpr const wchar_t* REPORT[] = {L"open", L"details"};
constexpr const wchar_t* SUPPORT[] = {L"help", L"diagnose", L"contact"};
constexpr const wchar_t* SEARCH[] = {L"open", L"submit", L"result", L"close"};

constexpr TelemetryArea AREAS[] = {
    {L"MainWindow", 100, MAIN_WINDOW},
    {L"TrayMenu", 400, TRAY_MENU},
    {L"Settings", 500, SETTINGS},
    {CARD_AREA, 1100, CARD_ELEMENTS},
    {L"Toasts", 1200, TOASTS},
    {L"Scans", 1300, SCANS},
    {L"ScanResults", 1400, SCAN_RESULTS},
    {L"History", 1500, HISTORY},
    {L"Quarantine", 1600, QUARANTINE},
    {L"Firewall", 1700, FIREWALL},
    {L"Updates", 1800, UPDATES},
    {L"Performance", 1900, PERFORMANCE},
    {L"Backup", 2000, BACKUP},
    {L"Identity", 2100, IDENTITY},
    {L"Account", 2200, ACCOUNT},
    {L"MonthlyReport", 2300, REPORT},
    {L"Support", 2400, SUPPORT},
    {L"InproductSearch", 2500, SEARCH},
};

constexpr bool Overlap(const TelemetryArea& area, const TelemetryArea& next)
{
    return area.firstNumber + area.elementIds.size() > next.firstNumber;
}
static_assert(std::ranges::adjacent_find(AREAS, Overlap) == std::end(AREAS), "Two elements would share a number");
} // namespace

std::optional<DWORD> FindElementNumber(const CStringW& areaName, const CStringW& elementId)
{
    const auto* area =
        std::ranges::find_if(AREAS, [&](const auto& known) { return areaName.CompareNoCase(known.name) == 0; });
    if (area == std::end(AREAS))
        return std::nullopt;

    const auto row = std::ranges::find_if(area->elementIds, [&](const wchar_t* id) { return elementId == id; });
    if (row == area->elementIds.end())
        return std::nullopt;
    return area->firstNumber + static_cast<DWORD>(row - area->elementIds.begin());
}
