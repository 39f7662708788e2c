// A real-time protection plugin that loads and gives a factory, whose factory then answers PLUGIN_ANSWER and hands
// back no object.

#include <cf/ObjectTable.h>
#include <kvelt/RealtimeProtection.h>

namespace
{
OBJRESULT CreateNothing(const GUID&, void** out, cf::IModuleLifetime*)
{
    if (out)
        *out = nullptr;
    return PLUGIN_ANSWER;
}

constexpr ObjectEntry OBJECTS[] = {
    {IRealtimeProtection::ID, CreateNothing},
};
} // namespace

EXPORT_OBJECT_TABLE(OBJECTS)
