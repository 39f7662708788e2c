#include <cf/CfLib.h>
#include <cf/CountedObject.h>
#include <cf/Paths.h>
#include <cf/Sync.h>

#include <map>

namespace cf
{
namespace
{
constexpr const wchar_t* OBJECT_REGISTRY = L"%CFROOT%\\cfObjects.ini";

// The libraries that any loader of the process has loaded by path, each with one reference and its count of locks.
// They outlive every loader, because a loader's last release often comes from inside one of them.
class CLoadedModules
{
public:
    // Takes a lock on the module, and its reference when it is new.
    void Keep(UniqueModule& module)
    {
        const CSyncLock lock(m_lock);
        const auto [entry, isNew] = m_locks.try_emplace(module.Get());
        ++entry->second;
        if (isNew)
            std::ignore = module.Detach();
    }

    // Whoever loaded a module that is not here also decides when it goes.
    void ChangeLocks(HMODULE module, int change) noexcept
    {
        const CSyncLock lock(m_lock);
        if (const auto entry = m_locks.find(module); entry != m_locks.end())
            entry->second = std::max(entry->second + change, 0);
    }

    // The caller frees it, outside this lock: unloading runs the library's own code.
    UniqueModule TakeUnused() noexcept
    {
        const CSyncLock lock(m_lock);
        const auto unused = std::ranges::find_if(m_locks, [](const auto& entry) {
            return entry.second == 0 && GetExport<GetObjectCountFunction>(entry.first, "GetObjectCount")() == 0;
        });
        return unused == m_locks.end() ? UniqueModule() : UniqueModule(m_locks.extract(unused).key());
    }

private:
    CCriticalSection m_lock;
    std::map<HMODULE, int> m_locks;
};

// Never destroyed: other libraries release their objects while the process ends, in no known order.
CLoadedModules& LoadedModules()
{
    static auto& modules = *new CLoadedModules;
    return modules;
}

bool IsObjectLibrary(HMODULE module) noexcept
{
    return GetProcAddress(module, "GetFactory") && GetProcAddress(module, "GetObjectCount");
}

class CObjectLoader final : public CCountedObject<IModuleLifetime, IFrameworkFactory>
{
public:
    OBJRESULT FinalConstruct() override
    {
        LoadedModules();
        return OBJ_OK;
    }

    OBJRESULT CreateObjectFromHandle(HMODULE module, const GUID& objectId, const GUID& iid, DWORD, void** out) override
    {
        RETURN_HR_IF(OBJERR_INVALIDARG, !module || !out);
        *out = nullptr;
        RETURN_HR_IF(OBJERR_EXPORT_MISSING, !IsObjectLibrary(module));

        Ref<IObjectFactory> factory;
        RETURN_IF_FAILED(GetExport<GetFactoryFunction>(module, "GetFactory")(&objectId, &factory));
        const OBJRESULT result = factory->CreateInstance(iid, out, this);
        if (SUCCEEDED(result))
            LockModule(module);
        return result;
    }

    OBJRESULT CreateObjectFromPath(const wchar_t* path, const GUID& objectId, const GUID& iid, DWORD flags,
                                   void** out) override
    {
        return Guarded(OBJERR_OUTOFMEMORY, [&] {
            RETURN_HR_IF(OBJERR_INVALIDARG, !path || !out);
            *out = nullptr;

            UniqueModule loaded(LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
            const HMODULE module = loaded.Get();
            if (!module)
                TraceError(L"Cannot load %s: error %lu", path, GetLastError());
            RETURN_HR_IF_EXPECTED(OBJERR_MODULE_NOT_FOUND, !module);
            RETURN_HR_IF(OBJERR_EXPORT_MISSING, !IsObjectLibrary(module));

            LoadedModules().Keep(loaded);
            const ScopeExit unlock([&] { UnlockModule(module); });
            return CreateObjectFromHandle(module, objectId, iid, flags, out);
        });
    }

    OBJRESULT UnlockModule(HMODULE module) override
    {
        LoadedModules().ChangeLocks(module, -1);
        return OBJ_OK;
    }

    OBJRESULT LockModule(HMODULE module) override
    {
        RETURN_HR_IF(OBJERR_INVALIDARG, !module);
        LoadedModules().ChangeLocks(module, +1);
        return OBJ_OK;
    }

    void FreeUnusedModules() override
    {
        while (LoadedModules().TakeUnused())
        {
        }
    }

    OBJRESULT CreateObject(const GUID& objectId, const GUID& iid, void** out) override
    {
        return Guarded(OBJERR_OUTOFMEMORY, [&] {
            RETURN_HR_IF(OBJERR_INVALIDARG, !out);
            *out = nullptr;

            const auto registry = ExpandPathVariable(OBJECT_REGISTRY);
            const auto folder = GetFrameworkDirectory();
            RETURN_HR_IF(OBJERR_OUTOFMEMORY, !registry || !folder);

            wchar_t library[MAX_PATH] = {};
            GetPrivateProfileStringW(L"Objects", GuidToString(objectId), nullptr, library, MAX_PATH, *registry);
            RETURN_HR_IF(OBJERR_INVALIDARG, !*library);

            if (const UniqueModule hosted = HostedModule(library))
                return CreateObjectFromHandle(hosted.Get(), objectId, iid, LOADER_DEFAULT_FLAGS, out);
            return CreateObjectFromPath(JoinPath(*folder, library), objectId, iid, LOADER_DEFAULT_FLAGS, out);
        });
    }

private:
    // The alert provider as its host has loaded it, from wherever. It asks for its own objects by id, and a
    // reference of ours would keep the host from ever unloading it.
    static UniqueModule HostedModule(const CStringW& library)
    {
        UniqueModule module;
        if (library.CompareNoCase(L"uiTocsin.dll") == 0)
            GetModuleHandleExW(0, library, module.Put());
        return module;
    }
};
} // namespace
} // namespace cf

cf::IModuleLifetime* CfCreateObjectLoader()
{
    return Guarded([] { return MakeObject<cf::CObjectLoader>().Detach(); });
}

cf::IFrameworkFactory* CfGetObjectFactory()
{
    return Guarded([] { return MakeObject<cf::CObjectLoader>().Detach(); });
}
