// The start, run and exit steps and what each failure leaves behind.
#include "tests/native/app/launcher_fixture.h"

namespace {


TEST_F(LauncherTest, StartRunAndExitHappenInOrder) {
    // Queued before the start, because RunLauncher returns only when the loop has ended.
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);

    // The registry is opened twice, with create at the start and open only at the exit, and is
    // closed and freed each time. The exit step runs after the loop has returned but before the
    // form is destroyed.
    EXPECT_TRUE(InOrder(p.Log.Lines(), {
        L"App.Initialize",
        L"App.ExeName",
        L"Registry.Create",
        std::wstring(L"Registry.OpenKey(") + kKey + L", create)",
        L"Registry.WriteInteger(launcher.exe, 9999)",
        L"Registry.CloseKey",
        L"Registry.Free",
        L"App.CreateForm",
        L"Form.OnCreate",
        L"App.Run",
        L"Form.Close",
        L"App.Terminate",
        L"App.TakeQuit",
        L"App.Run returns",
        L"Registry.Create",
        std::wstring(L"Registry.OpenKey(") + kKey + L", open)",
        L"Registry.DeleteValue(launcher.exe)",
        L"Registry.CloseKey",
        L"Registry.Free",
        L"Form.Destroy",
        L"WebBrowser.Destroyed",
        L"Form.Destroyed",
    }));
    EXPECT_FALSE(EmulationValue());
    EXPECT_TRUE(p.Registries.Keys.count(kKey)) << "the key itself stays";
    EXPECT_TRUE(p.ErrorBoxes.empty());
    EXPECT_TRUE(p.FatalBoxes.empty());
}

TEST_F(LauncherTest, ValueIsInPlaceBeforeTheControlExistsAndWhileTheLoopRuns) {
    std::optional<platform::RegistryValue> whileRunning;
    // Posted ahead of the close, so it reads the value while the loop is running and before the
    // exit removes it.
    p.Post(dbl::kAppWindow, dbl::WM_TEST_STEP, 0, [&] { whileRunning = EmulationValue(); });
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    ASSERT_TRUE(whileRunning);
    EXPECT_EQ(*whileRunning, DoubleRegistryFactory::Dword(kBrowserEmulationMode));
    const auto lines = p.Log.Lines();
    EXPECT_TRUE(InOrder(lines, {L"Registry.WriteInteger(launcher.exe, 9999)", L"App.CreateForm"}));
}

TEST_F(LauncherTest, ValueIsNamedAfterTheFileNameItRunsUnder) {
    struct Case {
        std::wstring exePath;
        std::wstring valueName;
    };
    // The name is what follows the last backslash or colon, in its original case. A forward slash
    // does not separate, so run/it.exe stays whole, and D:run.exe gives run.exe.
    const Case cases[] = {
        {L"C:\\Courses\\Intro\\my.course.exe", L"my.course.exe"},
        {L"C:\\Courses\\Intro\\LAUNCHER.EXE", L"LAUNCHER.EXE"},
        {L"C:\\Courses\\a/b\\run/it.exe", L"run/it.exe"},
        {L"D:run.exe", L"run.exe"},
        {L"\\\\server\\share\\course.exe", L"course.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exePath);
        dbl::DoublePlatform q;
        q.App.ExePath = c.exePath;
        std::optional<platform::RegistryValue> seen;
        q.Post(dbl::kAppWindow, dbl::WM_TEST_STEP, 0, [&] { seen = q.Registries.Value(kKey, c.valueName); });
        q.PostCloseToMainForm();
        EXPECT_EQ(LauncherMain(q.View), 0);
        EXPECT_TRUE(seen) << "a value while the launcher runs";
        EXPECT_FALSE(q.Registries.Value(kKey, c.valueName));
        // The global must hold the same name, since the value is looked up by it.
        EXPECT_EQ(ExeFileName, c.valueName);
    }
}

TEST_F(LauncherTest, KeyThatNeitherOpensNorCreatesMeansNoValueAndStartUpGoesOn) {
    // The key is absent and cannot be created. The launcher treats this as a run without the
    // setting: no write, no error box, and the loop starts as usual.
    p.Registries.CreateFails = true;
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);

    EXPECT_FALSE(p.Log.Contains(L"Registry.WriteInteger(launcher.exe, 9999)"));
    EXPECT_TRUE(p.Log.Contains(L"App.Run"));
    EXPECT_TRUE(p.ErrorBoxes.empty());
    EXPECT_TRUE(p.FatalBoxes.empty());
    EXPECT_FALSE(p.Registries.Keys.count(kKey));
}

TEST_F(LauncherTest, ReadOnlyKeyGetsNothingWrittenAndNothingDeleted) {
    p.Registries.Keys.insert(kKey);
    // The key exists but refuses to be opened for writing. Since nothing was written at the start,
    // the exit must not delete or change the value found there.
    p.Registries.ReadOnlyKeys.insert(kKey);
    p.Registries.Values[kKey][L"launcher.exe"] = DoubleRegistryFactory::Dword(11001);
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);

    EXPECT_EQ(EmulationValue(), DoubleRegistryFactory::Dword(11001));
    EXPECT_FALSE(p.Log.Contains(L"Registry.DeleteValue(launcher.exe)"));
    EXPECT_TRUE(p.FatalBoxes.empty());
}

TEST_F(LauncherTest, ValueThatCannotBeStoredEndsStartUpWithExitCodeOne) {
    // Here the key opens and only the write fails. Unlike a key that cannot be opened, this throws
    // and ends the start before a form is created.
    p.Registries.WriteFails = true;
    EXPECT_EQ(RunLauncher(), 1);

    ASSERT_EQ(p.FatalBoxes.size(), 1u);
    EXPECT_EQ(p.FatalBoxes[0], L"ERegistryException: Failed to set data for 'launcher.exe'");
    EXPECT_FALSE(p.Log.Contains(L"App.CreateForm"));
    // The accessor is released on the way out, which closes the key.
    EXPECT_TRUE(InOrder(p.Log.Lines(), {L"Registry.WriteInteger(launcher.exe, 9999)",
                                        L"Registry.CloseKey(at free)", L"Registry.Free",
                                        L"Sys.ApplicationError(ERegistryException: Failed to set "
                                        L"data for 'launcher.exe')"}));
}

TEST_F(LauncherTest, WindowThatCannotBeCreatedEndsStartUpAndLeavesTheValue) {
    // The failure comes after the value was written and before the loop, and the exit step is not
    // reached. The value therefore stays at 9999; a later run treats it as a leftover and removes
    // it.
    p.App.BuildFails = true;
    EXPECT_EQ(RunLauncher(), 1);

    ASSERT_EQ(p.FatalBoxes.size(), 1u);
    EXPECT_EQ(p.FatalBoxes[0], L"EOleSysError: Class not registered");
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_FALSE(p.Log.Contains(L"App.Run"));
    EXPECT_EQ(EmulationValue(), DoubleRegistryFactory::Dword(kBrowserEmulationMode));
}

TEST_F(LauncherTest, MainFormRefersToTheWindowFromItsCreationOn) {
    MainForm = nullptr;  // not the one a previous test left behind
    bool setDuringCreation = false;
    // Called by the platform in the middle of the creation, which is the only moment that can tell
    // an early assignment of MainForm from one made after CreateForm returns.
    p.App.DuringCreate = [&](const platform::FormClass& form) {
        setDuringCreation = MainForm == &form;
    };
    platform::WebBrowser* browserOfMainForm = nullptr;
    // MainForm is read inside the loop, while the window exists. RunLauncher destroys the forms
    // before it returns.
    p.Post(dbl::kAppWindow, dbl::WM_TEST_STEP, 0, [&] {
        if (MainForm) browserOfMainForm = MainForm->WebBrowser;
    });
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(setDuringCreation) << "set before the window's construction runs";
    EXPECT_EQ(browserOfMainForm, &p.Browser());
}

TEST_F(LauncherTest, KeyRemovedDuringTheRunIsIgnoredAtTheEnd) {
    p.Post(dbl::kAppWindow, dbl::WM_TEST_STEP, 0, [&] {
        // Key and values both go, so the exit step finds nothing to open and must not get as far
        // as a delete.
        p.Registries.Keys.erase(kKey);
        p.Registries.Values.erase(kKey);
    });
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_FALSE(p.Log.Contains(L"Registry.DeleteValue(launcher.exe)"));
    EXPECT_TRUE(p.FatalBoxes.empty());
    EXPECT_TRUE(p.ErrorBoxes.empty());
}

TEST_F(LauncherTest, ValueRemovedBySomeoneElseDuringTheRunIsIgnoredAtTheEnd) {
    // Only the values go and the key stays. The exit step does attempt the delete this time, and
    // its failure must not reach the user.
    p.Post(dbl::kAppWindow, dbl::WM_TEST_STEP, 0, [&] { p.Registries.Values[kKey].clear(); });
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(p.Log.Contains(L"Registry.DeleteValue(launcher.exe)"));
    EXPECT_TRUE(p.FatalBoxes.empty());
}

TEST_F(LauncherTest, AnExceptionWhileAMessageIsHandledIsShownAndTheLoopGoesOn) {
    p.PostThrowing(L"something failed");
    // The close is queued behind the failing message, so it is handled only if the loop survives
    // the exception. The missing value at the end shows that the exit step ran as well.
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    ASSERT_EQ(p.ErrorBoxes.size(), 1u);
    EXPECT_EQ(p.ErrorBoxes[0], L"Exception: something failed");
    EXPECT_FALSE(EmulationValue());
}

}  // namespace
