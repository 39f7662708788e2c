#pragma once

#include "module/features/FeatureEventSink.h"

// What an initialised wrapper holds, under its lock.
struct CFeatureWrapper::Data
{
    Ref<cf::IFeatureManager> manager;
    Ref<cf::IFeature> feature;
    GUID id = NULL_ID;
    CStringW name;

    CProperties bag;
    CProperties settings;
    CProperties values;
    uint64_t version = 0;

    std::vector<DWORD> cookies;
    Ref<CFeatureEventSink> sink;
    DWORD sinkCookie = 0;

    HRESULT ReadCollections();
    HRESULT ReadIdentity();
};
