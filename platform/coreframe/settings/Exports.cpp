#include "SettingsManager.h"

#include <cf/ObjectTable.h>

constexpr ObjectEntry OBJECTS[] = {
    {cf::OBJID_SettingsManager, CreateCountedObject<cf::settings::CSharedSettings>},
    {cf::OBJID_SettingsFileStore, CreateCountedObject<cf::settings::CFileSettings>},
    {cf::IID_SettingsFileStore, CreateCountedObject<cf::settings::CFileSettings>},
};

EXPORT_OBJECT_TABLE(OBJECTS)
