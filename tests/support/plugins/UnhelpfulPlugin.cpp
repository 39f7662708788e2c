// A plugin of the suite that loads and gives a factory for any object, whose factory then answers PLUGIN_ANSWER and
// hands back nothing. Copied under a plugin's file name, it stands in for that plugin.

#include <cf/CountedObject.h>

namespace
{
class CUnhelpfulFactory final : public CCountedObject<cf::IObjectFactory>
{
public:
    OBJRESULT CreateInstance(const GUID& iid, void** out) override { return CreateInstance(iid, out, nullptr); }

    OBJRESULT CreateInstance(const GUID&, void** out, cf::IModuleLifetime*) override
    {
        if (out)
            *out = nullptr;
        return PLUGIN_ANSWER;
    }
};
} // namespace

extern "C" __declspec(dllexport) OBJRESULT GetFactory(const GUID*, cf::IObjectFactory** out)
{
    if (!out)
        return OBJERR_INVALIDARG;
    *out = nullptr;
    return Guarded(OBJERR_OUTOFMEMORY, [&] {
        MakeObject<CUnhelpfulFactory>().CopyTo(out);
        return OBJ_OK;
    });
}

extern "C" __declspec(dllexport) uint32_t GetObjectCount()
{
    return g_liveObjectCount;
}
