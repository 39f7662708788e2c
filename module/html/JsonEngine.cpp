#include "module/html/JsonEngine.h"

#include "JsonValue.h"
#include "module/SuiteObjects.h"

#include <cf/ErrorReport.h>
#include <cf/Sync.h>
#include <crv/HtmlDialog.h>

namespace
{
enum class LoadFailure : DWORD
{
    EngineNotLoaded = 1,
    ServiceNotCreated = 2,
};

cf::CCriticalSection g_lock;
std::weak_ptr<CJsonEngine> g_wpEngine;

void Report(LoadFailure failure, std::source_location where = std::source_location::current())
{
    cf::CErrorReport(Win32Result(ERROR_FUNCTION_NOT_CALLED), L"5150", L"{0ED8AF8D-47A1-4B16-AEA3-1F47DAAEA410}", where)
        .SetKind(static_cast<DWORD>(failure));
}
} // namespace

bool CJsonEngine::LoadJsonEngine(cf::IObject* source)
{
    cf::IModuleLifetime* loader = GetObjectLoader();
    if (source)
        m_spService = Ref(source).As<IJsonEngine>();
    else if (!GetModuleHandleExW(0, HTML_ENGINE_FILE, m_hModule.Put()))
        Report(LoadFailure::EngineNotLoaded);
    else if (!loader || FAILED(loader->CreateObjectFromHandle(m_hModule.Get(), OBJID_JsonEngine, IJsonEngine::ID,
                                                              cf::LOADER_DEFAULT_FLAGS, m_spService.PutVoid())))
        Report(LoadFailure::ServiceNotCreated);
    return IsLoaded();
}

std::shared_ptr<CJsonEngine> GetJsonEngine(cf::IObject* source)
{
    const cf::CSyncLock lock(g_lock);
    if (auto living = g_wpEngine.lock())
        return living;

    auto engine = std::make_shared<CJsonEngine>();
    if (engine->LoadJsonEngine(source))
        g_wpEngine = engine;
    return engine;
}
