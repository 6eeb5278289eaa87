#include "launcher/app/launcher_main.h"

#include <exception>
#include <memory>

#include "launcher/app/browser_emulation.h"
#include "launcher/app/main_unit.h"
#include "launcher/settings/launcher_settings.h"

std::wstring ExeFileName;

namespace {

// The reference is there before the window's construction runs and is cleared if it
// fails.
void CreateMainForm(platform::Platform& p) {
    auto form = std::make_unique<TMainForm>(p);
    MainForm = form.get();
    try {
        p.App.CreateForm(std::move(form));
    } catch (...) {
        MainForm = nullptr;
        throw;
    }
}

}  // namespace

int LauncherMain(platform::Platform& p) {
    try {
        p.App.Initialize();
        ExeFileName = ExeFileNameOf(p.App.ExeName());

        // In place before the browser control exists: it reads the mode when created.
        const BrowserEmulationSet emulation = SetBrowserEmulation(p.Registries, ExeFileName);
        CreateMainForm(p);
        p.App.Run();
        RemoveBrowserEmulation(p.Registries, ExeFileName, emulation);
        return 0;
    } catch (...) {
        p.Sys.ShowUnhandledException(std::current_exception());
        return 1;
    }
}
