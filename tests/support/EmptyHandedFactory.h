#pragma once

#include <cf/Guard.h>
#include <cf/Guid.h>
#include <cf/Object.h>

#include <functional>
#include <utility>

// Sets its switch back as it was when it ends, also when a failed assertion ends the test early, so that the tests
// after it in the same process meet the real framework.
using FaultSwitch = ScopeExit<std::function<void()>>;

// The framework's object factory and object loader, as this program's own code sees them, are the real ones, except
// that they can be told to answer one object with success and nothing, or with a stand-in of the test's own, or that
// there is no factory. A program that uses them links with tocsin_empty_handed_framework.
FaultSwitch HandBackNothingFor(const GUID& objectId) noexcept;
FaultSwitch HandBackInsteadOf(const GUID& objectId, cf::IObject& standIn) noexcept;
FaultSwitch HaveNoObjectFactory() noexcept;
