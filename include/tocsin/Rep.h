#pragma once

#include <cf/Values.h>

// The requester's side. It is called on the object's own thread with a collection of CARDPROP_ values, which
// goes on changing until the second call. What it answers is not used.
struct IRepResultSink : cf::IObject
{
    static constexpr GUID ID = "{9C47D1B3-6E28-4F5A-A0D9-81B35F7C24E6}"_guid;

    // The reputation facts. Left out when the request fails before they are known.
    virtual HRESULT OnReputationReady(cf::IKeyValueCollection* result) = 0;

    // CARDPROP_REPUTATIONDONE and CARDPROP_LINEAGEDONE say how far the request came.
    virtual HRESULT OnRequestDone(cf::IKeyValueCollection* result) = 0;
};

// OBJID_Rep: the reputation of files without a card. Requests are answered in order; releasing the object waits
// for the one under way and drops the rest.
struct IRep : cf::IObject
{
    static constexpr GUID ID = "{54B57B1F-4FBE-4D75-8F3C-FB8BE39A9638}"_guid;

    // The request's text is the file's path.
    virtual HRESULT Submit(cf::IValueObject* request, IRepResultSink* sink) = 0;

    virtual cf::IModuleLifetime* GetModuleLifetime() = 0;
    virtual void SetModuleLifetime(cf::IModuleLifetime* manager) = 0;
    virtual OBJRESULT AttachModuleLifetime(cf::IModuleLifetime* manager) = 0;
};
