#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/app/browser_emulation.h"
#include "launcher/app/close_wait.h"
#include "launcher/app/launcher_main.h"
#include "launcher/app/main_unit.h"
#include "tests/native/double/double_platform.h"

// A launcher run on the platform double, in C:\Courses\Intro\ by default.
class LauncherTest : public ::testing::Test {
protected:
    static constexpr const wchar_t* kFolder = L"C:\\Courses\\Intro\\";
    static constexpr const wchar_t* kKey = kBrowserEmulationKey;

    void WriteIni(const std::string& text) {
        p.Sys.Files[std::wstring(kFolder) + L"loader.ini"] = text;
    }

    // Start, run the loop over what the test queued, and exit.
    int RunLauncher() {
        const int code = LauncherMain(p.View);
        if (code == 0) p.App.DestroyForms();
        return code;
    }

    // Only the main window's creation: what FormCreate did, before the loop runs.
    TMainForm& CreateOnly() {
        auto form = std::make_unique<TMainForm>(p.View);
        TMainForm& ref = *form;
        p.App.CreateForm(std::move(form));
        return ref;
    }

    std::optional<platform::RegistryValue> EmulationValue(const std::wstring& name = L"launcher.exe") {
        return p.Registries.Value(kKey, name);
    }

    dbl::DoublePlatform p;
};

// True when `expected` occurs in `lines` in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::vector<std::wstring>& lines,
                                   const std::vector<std::wstring>& expected);
