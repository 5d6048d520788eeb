// The hidden window `Reg_Form` that holds the registry control `Registry1`.
// Start-up loads it before the first registry call; a reference to
// Registry1 loads it too, as a reference to a control of an unloaded window
// did. It is never shown.
#pragma once

#include <memory>

#include "platform/forms/forms.h"
#include "platform/registry/registry_control.h"

namespace core {

rt::Form& Reg_Form();
rt::RegistryControl& Registry1();

// Tests put a scripted control in place; returns the previous one (nullptr
// restores the system's control at the next use).
std::unique_ptr<rt::RegistryControl> SetRegistryControl(std::unique_ptr<rt::RegistryControl> control);

}  // namespace core
