#include "TrustVerifier.h"

#include <cf/ObjectTable.h>

constexpr ObjectEntry OBJECTS[] = {
    {cf::OBJID_TrustVerifier, CreateCountedObject<cf::CTrustVerifier>},
    {cf::ITrustVerifier::ID, CreateCountedObject<cf::CTrustVerifier>},
};

EXPORT_OBJECT_TABLE(OBJECTS)
