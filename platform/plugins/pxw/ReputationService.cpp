/*
 * Answers questions about one file at a time: setters collect what identifies it, then Query
 * answers at once or RequestDetails answers later through a sink. Both work on a copy of the
 * identity taken under the lock, and Ask combines the file's facts with the user's own rating. The
 * first setter after a question begins a new file. A lineage is kept from the Query that asked for
 * it until a setter or another successful Query replaces it.
 */
#include "Creators.h"
#include "Results.h"
#include "UserRatings.h"

#include <cf/Thread.h>

namespace pxw
{
namespace
{
struct Answer
{
    CProperties facts;
    Ref<CResultList> lineage;
};

HRESULT Ask(const FileIdentity& identity, QueryKind kind, Answer& answer) noexcept
{
    return ReadingJson([&] {
        KnownFile file;
        RETURN_IF_FAILED_EXPECTED(LookUpFile(identity, file));

        answer.facts = FactsOfFile(file);
        // The rating is looked up by SHA-256. The digest is taken from the looked-up file and not
        // from the question, and without one the fact stays unset.
        if (file.identity.sha256)
            answer.facts.Set(KeyOf<DWORD>(Fact::UserTrustRating), ReadUserRating(*file.identity.sha256));
        if (kind == QueryKind::WithLineage)
        {
            answer.lineage = MakeObject<CResultList>();
            answer.lineage->AddRecords(ArrayAt(file.record, "lineage"));
        }
        return S_OK;
    });
}

// Holds its own identity and a reference to the sink, so it does not depend on the service's later
// state.
class CDetailsJob final : public cf::CJob
{
public:
    CDetailsJob(FileIdentity identity, IAsyncResultSink* sink) noexcept
        : m_identity(std::move(identity)), m_spSink(sink)
    {
    }

    void Run(const cf::CEvent& stop) override
    {
        Ref<CResultList> details;
        const HRESULT result = Guarded([&] { return Gather(details); });
        // Once stop is set the sink hears nothing, not even a failure. Otherwise it gets either a
        // list with one entry or null with the failing result.
        if (!stop.IsSet())
            m_spSink->OnResult(SUCCEEDED(result) ? details.Get() : nullptr, result);
    }

private:
    HRESULT Gather(Ref<CResultList>& details) const
    {
        Answer answer;
        RETURN_IF_FAILED(Ask(m_identity, QueryKind::Reputation, answer));
        details = MakeObject<CResultList>();
        details->Add(answer.facts);
        return S_OK;
    }

    const FileIdentity m_identity;
    const Ref<IAsyncResultSink> m_spSink;
};

// Any thread may call. The lock is never held while a file is read.
class CReputationService final : public CCountedObject<IReputation>
{
public:
    HRESULT SetFileDigest16(const Digest16& digest) override
    {
        // Callers that have no digest pass one of zeros.
        return Identify([&] { m_identity.md5 = digest == Digest16{} ? std::nullopt : std::optional(digest); });
    }

    HRESULT SetFileDigest32(const Digest32& digest) override
    {
        return Identify([&] { m_identity.sha256 = digest; });
    }

    HRESULT SetFilePath(PathKind kind, const wchar_t* path) override
    {
        RETURN_HR_IF(E_INVALIDARG, kind != PathKind::File || !path);
        return Identify([&] { m_identity.path = path; });
    }

    HRESULT Query(IReputationResult** out, QueryKind kind) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        *out = nullptr;
        return Guarded([&] {
            Answer answer;
            RETURN_IF_FAILED_EXPECTED(Ask(BeginQuestion(), kind, answer));
            MakeObject<CReputationResult>(answer.facts).CopyTo(out);

            // Taken only now, after the files have been read. A query without lineage stores null
            // here, and GetLineage then answers HR_NOT_FOUND.
            const cf::CSyncLock lock(m_lock);
            m_spLineage = answer.lineage;
            return S_OK;
        });
    }

    HRESULT GetLineage(IReputationLineage** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        const cf::CSyncLock lock(m_lock);
        m_spLineage.CopyTo(out);
        return *out ? S_OK : HR_NOT_FOUND;
    }

    HRESULT SubmitUserRatings(cf::IObjectList* requests) override
    {
        RETURN_HR_IF(E_POINTER, !requests);
        return ReadingJson([&] {
            // Called only to mark the question as asked, so that the next setter starts with an
            // empty identity.
            BeginQuestion();
            // Stops at the first request that fails; those before it stay submitted.
            for (const auto& request : cf::ItemsOf<cf::IKeyValueCollection>(requests))
                RETURN_IF_FAILED(SubmitUserRating(request));
            return S_OK;
        });
    }

    HRESULT RequestDetails(IAsyncResultSink* sink) override
    {
        RETURN_HR_IF(E_POINTER, !sink);
        return Guarded([&] {
            RETURN_IF_FAILED(m_queue.Start());
            // The identity is copied before the job is queued, so setters called afterwards do not
            // change what it asks.
            return m_queue.Add(MakeObject<CDetailsJob>(BeginQuestion(), sink));
        });
    }

    HRESULT Close() override
    {
        m_queue.Stop();
        return S_OK;
    }

private:
    template <class Change>
    HRESULT Identify(Change change) noexcept
    {
        return Guarded([&] {
            const cf::CSyncLock lock(m_lock);
            // After path A, a digest and a Query, setting path B drops both A and the digest.
            // Without this, B would be asked about with A's digest. Setters called in a row before
            // a question add up.
            if (std::exchange(m_bAsked, false))
                m_identity = {};
            // The lineage belongs to the file asked about before.
            m_spLineage.Reset();
            change();
            return S_OK;
        });
    }

    FileIdentity BeginQuestion()
    {
        const cf::CSyncLock lock(m_lock);
        m_bAsked = true;
        return m_identity;
    }

    cf::CCriticalSection m_lock;
    FileIdentity m_identity;
    bool m_bAsked = false;
    Ref<IReputationLineage> m_spLineage;
    cf::CJobQueue m_queue;
};
} // namespace

OBJRESULT CreateReputationService(const GUID& iid, void** out, cf::IModuleLifetime* manager)
{
    return CreateCountedObject<CReputationService>(iid, out, manager);
}
} // namespace pxw
