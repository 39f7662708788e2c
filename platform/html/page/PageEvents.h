#pragma once

#include "json/Json.h"

#include <cf/CountedObject.h>
#include <crv/HtmlPage.h>

// One pass of an element event, made from the page's report.
class CElementEvent : public CCountedObject<IHtmlEvent>
{
public:
    CElementEvent(const Json& report, bool suppressed);

    UINT GetEventId() override { return m_nId; }
    bool IsSuppressed() override { return m_bSuppressed; }
    const wchar_t* GetElementId() override { return m_sElementId.IsEmpty() ? nullptr : m_sElementId.GetString(); }

private:
    const UINT m_nId;
    const bool m_bSuppressed;
    const CStringW m_sElementId;
};

// One call of a document's callback, made from the page's report.
class CScriptCall : public CCountedObject<IHtmlScriptCall>
{
public:
    explicit CScriptCall(const Json& report);

    const char* GetName() override { return m_sName.c_str(); }
    UINT GetArgumentCount() override { return m_nArguments; }
    const JsonRecord* GetArguments() override { return m_values.records.data(); }
    JsonRecord& GetResult() override { return m_values.records.back(); }

private:
    struct OwnedRecords
    {
        ~OwnedRecords();
        std::vector<JsonRecord> records;
    };

    const std::string m_sName;
    const UINT m_nArguments;
    OwnedRecords m_values; // the arguments, an empty value, the result
};
