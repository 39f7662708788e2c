#pragma once

#include <cf/Handle.h>
#include <crv/JsonEngine.h>

// Holds the HTML engine's value service, and the engine's library when it was found by name.
class CJsonEngine
{
public:
    // From the source, or without one from the engine's library, which must be loaded already.
    bool LoadJsonEngine(cf::IObject* source);
    bool IsLoaded() const noexcept { return static_cast<bool>(m_spService); }

    // One operation of the service. Without a service it does nothing and answers S_OK.
    template <class... Parameters, class... Args>
    HRESULT Call(HRESULT (IJsonEngine::*operation)(Parameters...), Args... args) const noexcept
    {
        return m_spService ? (m_spService.Get()->*operation)(args...) : S_OK;
    }

private:
    UniqueModule m_hModule;
    Ref<IJsonEngine> m_spService;
};
