#pragma once

#include "launcher/platform/application.h"
#include "launcher/platform/registry.h"
#include "launcher/platform/system.h"

namespace platform {

// Everything the launcher's logic stands on, handed to it by the entry point.
struct Platform {
    Application& App;
    System& Sys;
    RegistryFactory& Registries;
};

}  // namespace platform
