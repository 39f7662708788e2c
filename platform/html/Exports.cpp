#include "json/JsonService.h"
#include "window/HtmlDialogImpl.h"

#include <cf/ObjectTable.h>

namespace
{
constexpr ObjectEntry OBJECTS[] = {
    {OBJID_HtmlDialog, CreateCountedObject<CHtmlDialog>},
    {OBJID_JsonEngine, CreateCountedObject<CJsonService>},
};
} // namespace

EXPORT_OBJECT_TABLE(OBJECTS)
