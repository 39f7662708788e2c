/*
 * Checks where a notification of 300 by 100 goes for different taskbars, and which edge it
 * reports. Each case gives the taskbar, the work area and optionally layout flags and whether the
 * taskbar hides.
 */
#include "alerts/notify/NotifyPlacement.h"
#include "tests/support/TestSupport.h"

TEST(SlideInPlacement, FollowsTheTaskbar)
{
    // With the taskbar at the bottom the work area ends at (1000, 760), which gives (1000 - 300,
    // 760 - 100) = (700, 660). A hiding taskbar leaves the whole screen as work area, yet the
    // expected corner is the same.
    constexpr RECT SCREEN = {0, 0, 1000, 800};
    constexpr RECT BOTTOM = {0, 760, 1000, 800}, TOP = {0, 0, 1000, 40};
    constexpr RECT LEFT = {0, 0, 60, 800}, RIGHT = {940, 0, 1000, 800};
    const struct
    {
        const char* name;
        TaskbarLayout layout;
        POINT topLeft;
        int edge;
    } cases[] = {
        {"bottom", {BOTTOM, {0, 0, 1000, 760}}, {700, 660}, ABE_BOTTOM},
        {"top", {TOP, {0, 40, 1000, 800}}, {700, 40}, ABE_TOP},
        {"left", {LEFT, {60, 0, 1000, 800}}, {60, 700}, ABE_LEFT},
        {"right", {RIGHT, {0, 0, 940, 800}}, {640, 700}, ABE_RIGHT},
        {"bottom, hiding", {BOTTOM, SCREEN, 0, true}, {700, 660}, ABE_BOTTOM},
        {"top, hiding, mirrored", {TOP, SCREEN, LAYOUT_RTL, true}, {0, 40}, ABE_TOP},
        {"left, hiding, is not mirrored", {LEFT, SCREEN, LAYOUT_RTL, true}, {60, 700}, ABE_LEFT},
        {"right, hiding, bottom to top", {RIGHT, SCREEN, LAYOUT_BTT, true}, {640, 0}, ABE_RIGHT},
        {"a square counts as upright", {{0, 740, 60, 800}, SCREEN}, {0, 700}, ABE_LEFT},
        {"the desktop in its place", {SCREEN, SCREEN}, {700, 700}, ABE_BOTTOM},
        {"reversed, on a second monitor", {{0, 800, -1000, 760}, {0, 760, -1000, 0}}, {-300, 660}, ABE_BOTTOM},
    };
    // The reversed rectangles span x from -1000 to 0, so the corner is (0 - 300, 760 - 100).
    for (const auto& [name, layout, topLeft, edge] : cases)
    {
        const NotifyPlacement placed = PlaceNotification({300, 100}, layout);
        EXPECT_EQ(std::tie(placed.topLeft.x, placed.topLeft.y, placed.edge), std::tie(topLeft.x, topLeft.y, edge))
            << name;
    }
}
