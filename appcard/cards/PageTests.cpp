/*
 * Provides the test functions of the card pages: one starts the page's script, the other draws a
 * graph from constant values.
 */
#include "appcard/cards/PageTests.h"

#include "JsonValue.h"
#include "tocsin/CardProperties.h"

#include <cf/Guard.h>

namespace
{
constexpr int TEST_POINTS = 360;

// As they travel, with the offset that the page takes off again.
constexpr BYTE TEST_LEVEL_HIGH = 80;
constexpr BYTE TEST_LEVEL_LOW = 50;
constexpr BYTE TEST_LEVEL_NONE = 22;

json::value FlatSeries(BYTE level)
{
    // Every one of the 360 points has the same level, which draws a horizontal line.
    return JsonFromBytes(cf::Bytes(TEST_POINTS, level));
}
} // namespace

HRESULT StartPageTest(const CProperties& card, IHtmlPageObject& page)
{
    return card.Has(CARDPROP_TESTMODE) ? TraceIfFailed(page.RunScript("initTest")) : S_OK;
}

HRESULT ShowTestGraph(IHtmlPageObject* page)
{
    RETURN_HR_IF(E_POINTER, !page);
    TraceIfFailed(page->SetBoolProperty("performanceEnabled", TRUE));
    // The arguments have the same order as in SendSeries of the performance code: graph id,
    // computer, file, markers, then the length twice.
    return TraceIfFailed(page->CallScript(
        "setData", json::array({L"popupControl", FlatSeries(TEST_LEVEL_HIGH), FlatSeries(TEST_LEVEL_LOW),
                                FlatSeries(TEST_LEVEL_NONE), TEST_POINTS, TEST_POINTS})));
}
