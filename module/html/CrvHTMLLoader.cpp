#include "CrvHTMLLoader.h"

#include "module/SuiteObjects.h"

OBJRESULT CreateHtmlDialog(Ref<IHtmlDialog>& out) noexcept
{
    return Guarded(OBJERR_OUTOFMEMORY, [&] {
        const auto path = GetInstallPath(SuiteFolder::Install64, HTML_ENGINE_FILE);
        RETURN_HR_IF(OBJERR_MODULE_NOT_FOUND, !path || path->GetLength() >= MAX_PATH);
        return CreateObjectFromPath(*path, OBJID_HtmlDialog, IHtmlDialog::ID, out.PutVoid());
    });
}
