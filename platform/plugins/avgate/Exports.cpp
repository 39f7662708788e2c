/*
 * Turns the threat data file, or JSON text handed in by a caller, into the record objects that the
 * scan engine's interfaces pass around. A store reads the file once and finds threats by GUID
 * through an index, while each category table comes from a fresh read. ReadThreat builds the
 * threats for lookups and imports alike, so a change to it shows in both. The classes are local to
 * the file, and the object table at its end makes them available by id.
 */
#include "ThreatJson.h"

#include <avgate/ScanEngine.h>
#include <cf/ObjectTable.h>

#include <map>

namespace avgate
{
namespace
{
constexpr const wchar_t* THREATS_FILE = L"%DATADIR%\\threats.json";

// Answers from the data file as it was when the object was made.
class CThreatStore final : public CCountedObject<IScanEngine>
{
public:
    OBJRESULT FinalConstruct() override
    {
        return ReadingJson([&] {
            RETURN_IF_FAILED(LoadDataFile(THREATS_FILE, m_data));
            // emplace keeps the first threat with a given GUID and passes over later ones. The map
            // holds the addresses of elements inside m_data, so m_data must not be modified once
            // this loop has run.
            for (const Json& threat : ArrayAt(m_data, "threats"))
                m_threats.emplace(ReadGuid(threat.at("guid")), &threat);
            return S_OK;
        });
    }

    HRESULT GetThreatRecord(const GUID& guid, IThreatRecord** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        const auto found = m_threats.find(guid);
        RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, found == m_threats.end());
        return ReadingJson([&] {
            ReadThreat(*found->second).CopyTo(out);
            return S_OK;
        });
    }

    // The unnamed number has no effect. The list lies two steps below the threat:
    // THREATKEY_ITEMLISTS gives a record, and ITEMLISTKEY_FIRST in that record gives the list.
    HRESULT OpenThreatItems(const GUID& guid, DWORD, IThreatObjectList** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        Ref<IThreatRecord> threat;
        Ref<cf::IObject> lists, items;
        RETURN_IF_FAILED_EXPECTED(GetThreatRecord(guid, &threat));
        RETURN_IF_FAILED_EXPECTED(threat->GetObject(THREATKEY_ITEMLISTS, ThreatObjectType::Record, &lists));
        RETURN_IF_FAILED(lists.As<IThreatRecord>()->GetObject(ITEMLISTKEY_FIRST, ThreatObjectType::List, &items));
        items.As<IThreatObjectList>().CopyTo(out);
        return S_OK;
    }

    HRESULT GetRecordById(DWORD threatId, IThreatRecord** out) override
    {
        RETURN_HR_IF(E_POINTER, !out);
        return ReadingJson([&] {
            const Json::array_t& definitions = ArrayAt(m_data, "definitions");
            const auto found = std::ranges::find(definitions, threatId,
                                                 [](const Json& entry) { return ToNumber<DWORD>(entry.at("id")); });
            RETURN_HR_IF_EXPECTED(HR_NOT_FOUND, found == definitions.end());
            // The caller gets a record that holds the threat under DEFINITIONKEY_THREAT, not the
            // threat's own record as from GetThreatRecord.
            InRecord(DEFINITIONKEY_THREAT, ReadThreat)(*found).As<IThreatRecord>().CopyTo(out);
            return S_OK;
        });
    }

private:
    Json m_data;
    std::map<GUID, const Json*, cf::GuidLess> m_threats;
};

class CCategoryTableProvider final : public CCountedObject<ICategoryTableProvider>
{
public:
    HRESULT CreatePrimaryTable(IThreatObjectList* kinds, LANGID language, IThreatRecord** out) override
    {
        // The list must also answer IEnabledKinds, which supplies the bit mask; its items are not
        // read here.
        const auto enabled = Ref(kinds).As<IEnabledKinds>();
        RETURN_HR_IF(E_INVALIDARG, !enabled);
        return CreateTable("categories", enabled->GetEnabledKinds(), language, out);
    }

    HRESULT CreateSecondaryTable(LANGID language, IThreatRecord** out) override
    {
        // With all bits set, every kind except 0 passes the filter.
        return CreateTable("riskCategories", MAXDWORD, language, out);
    }

private:
    // Of the entries with one id, the first that fits counts.
    static HRESULT CreateTable(const char* name, DWORD kinds, LANGID language, IThreatRecord** out)
    {
        RETURN_HR_IF(E_POINTER, !out);
        return ReadingJson([&] {
            Json data;
            RETURN_IF_FAILED(LoadDataFile(THREATS_FILE, data));

            const auto table = MakeObject<CRecord>();
            for (const Json& entry : ArrayAt(data, name))
            {
                const auto id = ToNumber<DWORD>(entry.at("id"));
                // An entry without a language fits any request, so in the file it must follow the
                // entries with the same id for particular languages, or it hides them. With kinds
                // 5, kind 4 passes (4 & 5 = 4) and kind 2 does not (2 & 5 = 0).
                if (!table->HasValue(id) && (entry.value("kind", CATEGORY_KINDS[0]) & kinds) != 0 &&
                    entry.value("language", language) == language)
                    RETURN_IF_FAILED(table->SetObject(id, ReadCategory(entry).Get()));
            }
            table.CopyTo(out);
            return S_OK;
        });
    }

    static Ref<IThreatRecord> ReadCategory(const Json& entry)
    {
        const auto category = MakeObject<CRecord>();
        category->Values().Set(CATEGORYKEY_LABEL, FromUtf8(entry.value("label", "")));
        category->Values().Set(CATEGORYKEY_NAME, FromUtf8(entry.value("text", "")));
        return category;
    }
};

class CThreatImport final : public CCountedObject<IThreatImport>
{
public:
    HRESULT Import(const char* json, IThreatRecord** out, cf::IValueObject** complaint) override
    {
        RETURN_HR_IF(E_POINTER, !json || !out || !complaint);
        return Guarded([&] {
            // The inner try turns an invalid_argument into a complaint that the caller can read;
            // other exceptions go on to Guarded. The complaint is written only in that case.
            try
            {
                const Json threat = jsondata::ParseJson(json);
                // Valid JSON is not enough: [1] parses, but is refused here.
                if (!threat.is_object())
                    throw std::invalid_argument("must be an object");
                ReadThreat(threat).CopyTo(out);
                return S_OK;
            }
            catch (const std::invalid_argument& error)
            {
                cf::CreateStringValue(FromUtf8(error.what())).CopyTo(complaint);
                return HR_MALFORMED_DATA;
            }
        });
    }
};

constexpr ObjectEntry OBJECTS[] = {
    {OBJID_ThreatStore, CreateCountedObject<CThreatStore>},
    {OBJID_CategoryTableProvider, CreateCountedObject<CCategoryTableProvider>},
    {OBJID_EngineList, CreateCountedObject<CList>},
    {OBJID_EngineItem, CreateCountedObject<CRecord>},
    {IThreatImport::ID, CreateCountedObject<CThreatImport>},
};
} // namespace
} // namespace avgate

EXPORT_OBJECT_TABLE(avgate::OBJECTS)
