#include <windows.h>

#include <exception>

#include "launcher/app/launcher_main.h"
#include "launcher/win32/win32_application.h"
#include "launcher/win32/win32_registry.h"
#include "launcher/win32/win32_system.h"

namespace {

constexpr int kStartFailedExitCode = 1;

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    win32::Win32System system(instance);
    win32::Win32RegistryFactory registries;
    try {
        // Going out of scope destroys the forms, then undoes COM, then OLE.
        win32::Win32Application application(instance);
        platform::Platform p{application, system, registries};
        return LauncherMain(p);
    } catch (...) {
        // The application object itself could not be made (or let go).
        system.ShowUnhandledException(std::current_exception());
        return kStartFailedExitCode;
    }
}
