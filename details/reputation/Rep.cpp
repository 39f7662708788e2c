/*
 * Takes file requests from a host and answers them on a job queue. Submit makes a CRepHelper job
 * of the request's text and the host's sink. The job queries the reputation, delivers it through
 * OnReputationReady, adds the lineage and ends with OnRequestDone. Both calls pass the same
 * collection, so lineage facts turn up in the one that the host already has.
 */
#include "tocsin/Rep.h"

#include "ObjectCreators.h"
#include "details/reputation/Plugin.h"
#include "details/reputation/ReputationHelper.h"
#include "module/Collections.h"
#include "tocsin/CardProperties.h"

#include <cf/Thread.h>

namespace
{
// One request of a host, answered in two deliveries on the queue's thread.
class CRepHelper final : public cf::CJob
{
public:
    CRepHelper(CStringW path, IRepResultSink* sink) noexcept : m_sPath(std::move(path)), m_spSink(sink) {}

    void Run(const cf::CEvent& stop) override
    {
        const auto result = CProperties::Create();
        Ref<IReputation> service;
        // If either step fails, the host gets OnRequestDone alone. CARDPROP_REPUTATIONDONE is then
        // false after a failed query and absent when there was no service object.
        if (SUCCEEDED(CreatePxwObject(service)) && SUCCEEDED(Guarded([&] { return AddReputation(*service, result); })))
        {
            // A stop seen here ends the job without any callback; one that comes during the
            // lineage query still leads to OnRequestDone.
            if (stop.IsSet())
                return;
            m_spSink->OnReputationReady(result.Collection());
            Guarded([&] { return AddLineage(*service, result, stop); });
        }
        m_spSink->OnRequestDone(result.Collection());
    }

private:
    void NameFile(const CProperties& collection) const
    {
        collection.Set(CARDPROP_FILEPATH, m_sPath);
        // The name is the full path as well. Being present, it keeps CopyReputationFacts from
        // putting the service's name there.
        collection.Set(CARDPROP_FILENAME, m_sPath);
    }

    HRESULT AddReputation(IReputation& service, const CProperties& result) const
    {
        NameFile(result);
        Ref<IReputationResult> reputation;
        const HRESULT queried = GetReputation(result, &service, reputation);
        result.Set(CARDPROP_REPUTATIONDONE, SUCCEEDED(queried));
        RETURN_IF_FAILED_EXPECTED(queried);
        return CopyReputationFacts(result, reputation.Get());
    }

    HRESULT AddLineage(IReputation& service, const CProperties& result, const cf::CEvent& stop) const
    {
        // Gathered apart, so that `result`, which the host holds by now, gets the facts in one
        // copy at the end.
        const auto lineage = CProperties::Create();
        NameFile(lineage);
        Ref<IReputationResult> reputation;
        RETURN_IF_FAILED_EXPECTED(GetReputation(lineage, &service, reputation, QueryKind::WithLineage));

        // The order matters: the facts can be read only after a query with lineage, and
        // GetReputation by path has made a plain one. What was gathered is copied even if this
        // fails.
        const bool isDone = SUCCEEDED(QueryReputation(service, reputation, QueryKind::WithLineage)) && !stop.IsSet() &&
                            SUCCEEDED(ReadLineageFacts(lineage, &service));
        CopyKeyValueCollection(result, lineage);
        result.Set(CARDPROP_LINEAGEDONE, isDone);
        return S_OK;
    }

    const CStringW m_sPath;
    const Ref<IRepResultSink> m_spSink;
};

// Any thread may submit. The queue's thread starts with the first request.
class CRep final : public CCountedObject<IRep>
{
public:
    HRESULT Submit(cf::IValueObject* request, IRepResultSink* sink) override
    {
        RETURN_HR_IF(E_INVALIDARG, !request);
        RETURN_HR_IF(E_POINTER, !sink);
        return Guarded([&] {
            RETURN_HR_IF(E_FAIL, FAILED(m_queue.Start()));
            // The text is taken from the request here, so the job does not need the request object
            // later.
            return m_queue.Add(MakeObject<CRepHelper>(request->GetText(), sink));
        });
    }

private:
    cf::CJobQueue m_queue;
};
} // namespace

OBJRESULT CreateRepObject(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CRep>(iid, out, manager);
}
