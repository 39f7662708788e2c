#include "tests/platform/html/sample/SampleDocument.h"

// Shows the sample page until a control is pressed, and prints that control's id.
// An argument names the browser.
int main(int count, char** arguments)
{
    if (count > 1)
        SetEnvironmentVariableA("CRVHTML_BROWSER", arguments[1]);

    const auto document = MakeObject<CSampleDocument>();
    document->onAction = [&](const std::string& id) {
        puts(id.c_str());
        document->host->EndDialog(IDOK);
    };
    return SUCCEEDED(NewDialog()->DoModal(nullptr, document.Get(), nullptr)) ? EXIT_SUCCESS : EXIT_FAILURE;
}
