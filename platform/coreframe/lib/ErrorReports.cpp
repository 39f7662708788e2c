/*
 * Appends each submitted error report to a log in the data folder as one line of JSON.
 * CfSubmitErrorReport expands the path, lets Describe turn the report into an object, and writes
 * its dump, which without indentation contains no line breaks. The caller is not told about a
 * failure.
 */
#include <cf/CfLib.h>
#include <cf/Guard.h>
#include <cf/Paths.h>
#include <cf/Text.h>

#include <nlohmann/json.hpp>

namespace cf
{
namespace
{
constexpr const wchar_t* REPORT_FILE = L"%DATADIR%\\error-reports.jsonl";

std::string Now()
{
    // GetSystemTime gives UTC, which the closing Z states.
    SYSTEMTIME now;
    GetSystemTime(&now);
    return ToUtf8(Formatted(L"%04u-%02u-%02uT%02u:%02u:%02uZ", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                            now.wSecond));
}

// "uiTocsin.dll+0x1a2b", which a symboliser can read back whatever the load address was.
std::string DescribeLocation(uint64_t address)
{
    HMODULE module = nullptr;
    // The module's reference count is left alone, so there is no handle to free here.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const wchar_t*>(address), &module);
    CPathParts path;
    if (module)
        path.Set(GetModulePath(module).value_or(L""));
    // With a module at 0x10000000, the address 0x10001a2b gives 0x1a2b. Outside any module the
    // handle is null and the whole address is written.
    return ToUtf8(Formatted(L"%s+0x%I64x", path.GetFileName(), address - reinterpret_cast<uintptr_t>(module)));
}

nlohmann::ordered_json Describe(const CProperties& report)
{
    // The ordered type keeps the members in the order written here. Wide text has to become UTF-8
    // because dump() throws on invalid sequences.
    nlohmann::ordered_json line{
        {"time", Now()},
        {"code", ToUtf8(Formatted(L"0x%08X", report.GetOrDefault(REPORTKEY_CODE)))},
        {"kind", report.GetOrDefault(REPORTKEY_KIND)},
        {"message", ToUtf8(report.GetOrDefault(REPORTKEY_MESSAGE))},
        {"application", ToUtf8(report.GetOrDefault(REPORTKEY_APPLICATIONID))},
        {"source", ToUtf8(report.GetOrDefault(REPORTKEY_SOURCE))},
        {"location", DescribeLocation(report.GetOrDefault(REPORTKEY_LOCATION))},
    };

    for (const CProperties field : ItemsOf<IKeyValueCollection>(report.Get(REPORTKEY_FIELDS).Get()))
    {
        const std::string name = ToUtf8(field.GetOrDefault(REPORTFIELD_NAME));
        const std::string text = ToUtf8(field.GetOrDefault(REPORTFIELD_TEXT));
        // Binary data is written as hex, since a JSON string cannot hold arbitrary bytes. Both
        // groups come into being with their first member, and a repeated name within a group
        // overwrites the earlier one.
        if (const auto data = field.Get(REPORTFIELD_DATA))
            line["attachments"][name] = {{"title", text}, {"hex", ToHex(*data)}};
        else
            line["fields"][name] = text;
    }
    return line;
}
} // namespace
} // namespace cf

void CfSubmitErrorReport(cf::IKeyValueCollection* report)
{
    Guarded([&] {
        if (const auto path = cf::ExpandPathVariable(cf::REPORT_FILE))
            cf::AppendLine(*path, cf::Describe(report).dump());
    });
}
