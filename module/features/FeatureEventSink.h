#pragma once

#include "module/features/FeatureWrapper.h"

#include <cf/CountedObject.h>

#include <vector>

// One command that is under way.
struct CFeatureChangeEvent
{
    FeatureCallback completion;
    GUID requestId = NULL_ID; // the feature writes it before it can announce the completion
    cf::CEvent completed;
};

// Hears a feature's notifications, on the service's threads, and runs the completions of the commands they finish.
class CFeatureEventSink final : public CCountedObject<cf::IFeatureCallback>
{
public:
    using Request = std::shared_ptr<CFeatureChangeEvent>;

    Request Add(FeatureCallback completion);

    // Once this has returned, the request's completion is not running and never will.
    void Remove(const Request& request) noexcept;

    HRESULT OnFeatureNotification(const GUID& featureId, cf::IKeyValueCollection* data, cf::IObject* result) override;

private:
    Request Take(const GUID& requestId) noexcept;

    cf::CCriticalSection m_lock;
    std::vector<Request> m_pending;
};
