// A value of the same name that was there before the start.
#include "tests/native/app/launcher_fixture.h"

namespace {


platform::RegistryValue Text(const std::wstring& s) {
    platform::RegistryValue v;
    v.Type = 1;  // REG_SZ
    for (wchar_t c : s) {
        v.Data.push_back(static_cast<uint8_t>(c & 0xFF));
        v.Data.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
    }
    v.Data.push_back(0);
    v.Data.push_back(0);
    return v;
}

TEST_F(LauncherTest, ThePriorValueIsReplacedForTheRunAndPutBackUnchanged) {
    const platform::RegistryValue priors[] = {DoubleRegistryFactory::Dword(11001),
                                              DoubleRegistryFactory::Dword(0), Text(L"7000")};
    for (const auto& prior : priors) {
        dbl::DoublePlatform q;
        q.Registries.Keys.insert(kKey);
        q.Registries.Values[kKey][L"launcher.exe"] = prior;
        std::optional<platform::RegistryValue> whileRunning;
        q.Post(dbl::kAppWindow, dbl::WM_TEST_STEP, 0,
               [&] { whileRunning = q.Registries.Value(kKey, L"launcher.exe"); });
        q.PostCloseToMainForm();
        EXPECT_EQ(LauncherMain(q.View), 0);

        EXPECT_EQ(whileRunning, DoubleRegistryFactory::Dword(9999));
        EXPECT_EQ(q.Registries.Value(kKey, L"launcher.exe"), prior);
        EXPECT_FALSE(q.Log.Contains(L"Registry.DeleteValue(launcher.exe)"));
    }
}

TEST_F(LauncherTest, A9999LeftByARunThatDidNotEndIsRemovedNotPutBack) {
    p.Registries.Keys.insert(kKey);
    p.Registries.Values[kKey][L"launcher.exe"] = DoubleRegistryFactory::Dword(9999);
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_FALSE(EmulationValue());
}

TEST_F(LauncherTest, OtherValuesUnderTheKeyAreLeftAlone) {
    p.Registries.Keys.insert(kKey);
    p.Registries.Values[kKey][L"other.exe"] = DoubleRegistryFactory::Dword(11000);
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_EQ(EmulationValue(L"other.exe"), DoubleRegistryFactory::Dword(11000));
    EXPECT_FALSE(EmulationValue());
}

TEST_F(LauncherTest, MissingParentKeysAreCreatedAndStayAfterwards) {
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(p.Registries.Keys.count(L"SOFTWARE\\Microsoft\\Internet Explorer\\MAIN"));
    EXPECT_TRUE(p.Registries.Keys.count(kKey));
}

}  // namespace
