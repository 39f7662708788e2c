#pragma once

#include "module/ResourceModules.h"
#include "tests/support/ReputationData.h"
#include "tocsin/CardProperties.h"

#include <pxw/Reputation.h>

// Card data and a service of the real plugin.
class CReputationFixture : public testing::Test
{
protected:
    CReputationFixture() { LoadResourceModules(); }

    CStringW UseFile(const nlohmann::json& record, const wchar_t* name = L"viewer.exe") const
    {
        const CStringW path = WriteKnownFile(name, record);
        card.Set(CARDPROP_FILEPATH, path);
        return path;
    }

    // A result, or a lineage, with exactly these facts.
    template <class Interface = IReputationResult>
    static Ref<Interface> Imported(const nlohmann::json& facts)
    {
        const auto object = NewPxwObject<Interface>();
        EXPECT_OK(object.template As<IReputationImport>()->Import(facts.dump().c_str()));
        return object;
    }

    const CProperties card = CProperties::Create();
    const Ref<IReputation> service = NewPxwObject<IReputation>();
};
