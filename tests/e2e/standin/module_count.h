#pragma once

#include <windows.h>

namespace standin {

// Live objects and server locks, for DllCanUnloadNow.
void ModuleAddRef();
void ModuleRelease();
bool ModuleInUse();
HINSTANCE ModuleInstance();

}  // namespace standin
