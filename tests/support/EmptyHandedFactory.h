#pragma once

#include <cf/Guid.h>

// The framework's object factory and object loader, as this program's own code sees them, are the real ones, except
// that they can be told to answer success for one object and hand back nothing, or that there is no factory. A
// program that uses them links with tocsin_empty_handed_framework.
void HandBackNothingFor(const GUID& objectId) noexcept;
void HaveNoObjectFactory(bool absent) noexcept;
