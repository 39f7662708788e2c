/*
 * Asks for a file's reputation and prints each delivery as a line of JSON when it arrives. Run
 * submits the path together with a sink and blocks in WaitForResult. OnRequestDone keeps the final
 * collection and sets the event that releases Run, which then looks in it for the mark of a
 * finished reputation.
 */
#include "Commands.h"
#include "JsonInput.h"
#include "Library.h"
#include "tocsin/CardProperties.h"
#include "tocsin/Rep.h"

#include <cf/CountedObject.h>
#include <cf/Sync.h>

#include <filesystem>

namespace
{
// Pairs the printed names with the property ids under which the values are delivered. A property
// without a row here is not printed.
constexpr Named<DWORD> FACT_NAMES[] = {
    {"path", CARDPROP_FILEPATH.id},
    {"sha256", CARDPROP_FILEHASH32.id},
    {"publisher", CARDPROP_PUBLISHER.id},
    {"signature", CARDPROP_SIGNATURE.id},
    {"version", CARDPROP_VERSION.id},
    {"installed", CARDPROP_INSTALLEDTIME.id},
    {"lastUsed", CARDPROP_LASTUSEDTIME.id},
    {"startup", CARDPROP_ISSTARTUP.id},
    {"trust", CARDPROP_TRUSTRATING.id},
    {"userTrust", CARDPROP_USERTRUSTRATING.id},
    {"prevalence", CARDPROP_PREVALENCERATING.id},
    {"age", CARDPROP_AGERATING.id},
    {"ageText", CARDPROP_AGETEXT.id},
    {"imageContext", CARDPROP_IMAGECONTEXTRATING.id},
    {"cpuRating", CARDPROP_CPURATING.id},
    {"memoryRating", CARDPROP_MEMORYRATING.id},
    {"performanceRating", CARDPROP_PERFORMANCERATING.id},
    {"location", CARDPROP_LOCATION.id},
    {"lineageCount", CARDPROP_LINEAGECOUNT.id},
    {"lineage1", CARDPROP_LINEAGENAME1.id},
    {"lineage2", CARDPROP_LINEAGENAME2.id},
    {"lineage3", CARDPROP_LINEAGENAME3.id},
    {"lineage4", CARDPROP_LINEAGENAME4.id},
    {"reputationDone", CARDPROP_REPUTATIONDONE.id},
    {"lineageDone", CARDPROP_LINEAGEDONE.id},
};

void PrintDelivery(const char* name, const CProperties& result)
{
    const Json values = ToJson(result);
    Json delivery{{"delivery", name}};
    for (const auto& [fact, key] : FACT_NAMES)
    {
        // ToJson uses the id as a decimal string for its key, hence the conversion. A fact that
        // was not delivered is left out instead of being printed as null.
        if (const auto value = values.find(std::to_string(key)); value != values.end())
            delivery[fact] = *value;
    }
    PrintJson(delivery);
}

class CPrintingSink final : public CCountedObject<IRepResultSink>
{
public:
    HRESULT OnReputationReady(cf::IKeyValueCollection* result) override
    {
        Guarded([&] { PrintDelivery("reputation", result); });
        return S_OK;
    }

    HRESULT OnRequestDone(cf::IKeyValueCollection* result) override
    {
        Guarded([&] { PrintDelivery("done", result); });
        // The result has to be stored before the event is set, because WaitForResult reads it
        // without a lock as soon as its wait ends.
        m_result = result;
        m_done.Set();
        return S_OK;
    }

    CProperties WaitForResult() const
    {
        // There is no timeout: after a successful Submit, nothing but OnRequestDone lets the
        // command go on.
        m_done.Wait();
        return m_result;
    }

private:
    CProperties m_result;
    cf::CEvent m_done;
};

void Run(CArguments& arguments)
{
    const CStringW file = arguments.Take("a file");
    arguments.ExpectEnd();

    // Makes a relative path absolute and its slashes backslashes: in C:\data, sub/a.exe becomes
    // C:\data\sub\a.exe.
    const CStringW path = std::filesystem::absolute(file.GetString()).make_preferred().wstring();
    const auto sink = MakeObject<CPrintingSink>();
    const auto rep = CreateLibraryObject<IRep>(OBJID_Rep);
    Check(rep->Submit(cf::CreateStringValue(path).Get(), sink.Get()), "ask for the reputation");

    // Checked after the deliveries have been printed, so whatever did arrive is on screen before
    // the failure.
    if (!sink->WaitForResult().GetOrDefault(CARDPROP_REPUTATIONDONE))
        Fail("no reputation for " + ToUtf8(path) + ": it or the data folder's reputation.json cannot be read");
}
} // namespace

const Command REPUTATION_COMMAND{L"reputation", "FILE",
                                 "Prints a file's reputation, and then the same with its lineage.", Run};
