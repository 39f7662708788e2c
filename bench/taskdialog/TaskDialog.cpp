// The yardstick: the smallest program that asks the popup's question with the system's own dialog.
// It prints the time of the call.

#include "bench/Protocol.h"

#include <commctrl.h>

int main()
{
    SetProcessDPIAware();
    Answer(Now());
    return FAILED(TaskDialog(nullptr, nullptr, QUESTION_CAPTION, QUESTION_TITLE, QUESTION_TEXT,
                             TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON, TD_WARNING_ICON, nullptr));
}
