// The smallest host: it asks one question through uiTocsin.dll, which lies beside it.

#include "tocsin/Alert.h"
#include "tocsin/ObjectIds.h"

#include <cstdio>

int main()
{
    // With this flag Windows searches the program's own folder, System32 and folders added by the
    // process, but neither the current folder nor PATH.
    const HMODULE library = LoadLibraryExW(L"uiTocsin.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    const auto getFactory = library ? cf::GetExport<cf::GetFactoryFunction>(library, "GetFactory") : nullptr;

    Ref<cf::IObjectFactory> factory;
    Ref<IAlert> alert;
    // The order protects each step: the factory is used only after getFactory has succeeded.
    if (!getFactory || FAILED(getFactory(&OBJID_Alert, &factory)) ||
        FAILED(factory->CreateInstance(IAlert::ID, alert.PutVoid())))
        return 1;

    alert->SetAlertType(AlertType::ThreatHigh);
    alert->SetThreatAreaHtml(L"High-risk threat blocked");
    alert->SetTitle(L"A program was stopped before it could run");
    alert->AddTableFileLink(L"File", L"C:\\Users\\Avery\\Downloads\\invoice.exe");
    // The returned number identifies this action and is compared with Display's result below.
    const int quarantine = alert->AddAction(L"Move it to quarantine");
    alert->AddAction(L"Leave it where it is");
    alert->SetButtons(AlertButtons::OkCancel, AlertButton::Ok);

    const int action = alert->Display();
    // Choosing the action is not enough: with Cancel, the file is left alone.
    std::puts(action == quarantine && alert->GetResult() == AlertButton::Ok ? "Quarantine it" : "Leave it");
}
