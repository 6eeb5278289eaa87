// A value of the same name that was there before the start.
#include "tests/native/app/launcher_fixture.h"

#include <cstring>
#include <string>

namespace {

using platform::kRegDword;
using platform::kRegSz;

// Builds the raw data of a string value: two bytes for each character, low byte first, then a
// two-byte terminator. L"7000" gives 4 * 2 + 2 = 10 bytes.
platform::RegistryValue Text(const std::wstring& s) {
    platform::RegistryValue v;
    v.Type = kRegSz;
    for (wchar_t c : s) {
        v.Data.push_back(static_cast<uint8_t>(c & 0xFF));
        v.Data.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
    }
    v.Data.push_back(0);
    v.Data.push_back(0);
    return v;
}

// Text for the failure messages only. The size is checked before the copy, so a DWORD of another
// length is reported by its type and byte count and is not read past its end.
std::string Describe(const std::optional<platform::RegistryValue>& v) {
    if (!v) return "none";
    if (v->Type == kRegDword && v->Data.size() == sizeof(int32_t)) {
        int32_t data = 0;
        std::memcpy(&data, v->Data.data(), sizeof data);
        return "REG_DWORD " + std::to_string(data);
    }
    const std::string type = v->Type == kRegSz ? "REG_SZ" : "type " + std::to_string(v->Type);
    return type + ", " + std::to_string(v->Data.size()) + " bytes";
}

TEST_F(LauncherTest, ThePriorValueIsReplacedForTheRunAndPutBackUnchanged) {
    // Zero is among the priors because it must count as an existing value, not as a missing one.
    // The string shows that type and bytes come back, not just a number.
    const platform::RegistryValue priors[] = {DoubleRegistryFactory::Dword(11001),
                                              DoubleRegistryFactory::Dword(0), Text(L"7000")};
    for (const auto& prior : priors) {
        SCOPED_TRACE("prior " + Describe(prior));
        // A platform for each prior, so that neither the registry nor the log of one pass reaches
        // the next.
        dbl::DoublePlatform q;
        q.Registries.Keys.insert(kKey);
        q.Registries.Values[kKey][L"launcher.exe"] = prior;
        std::optional<platform::RegistryValue> whileRunning;
        // Queued ahead of the close, so it reads the registry inside the loop, after the start has
        // written its value and before the exit restores the old one.
        q.Post(dbl::kAppWindow, dbl::WM_TEST_STEP, 0,
               [&] { whileRunning = q.Registries.Value(kKey, L"launcher.exe"); });
        q.PostCloseToMainForm();
        EXPECT_EQ(LauncherMain(q.View), 0);

        EXPECT_EQ(whileRunning, DoubleRegistryFactory::Dword(kBrowserEmulationMode));
        EXPECT_EQ(q.Registries.Value(kKey, L"launcher.exe"), prior);
        // Putting a prior value back has to be an overwrite. Deletion is for the case where
        // nothing was there before.
        EXPECT_FALSE(q.Log.Contains(L"Registry.DeleteValue(launcher.exe)"));
    }
}

// What goes on while this run is in its loop.
enum Meanwhile {
    kNothing,
    kOtherRunEndsAfterThis,   // a second launcher of the same name starts and outlives this one
    kOtherRunEndsBeforeThis,  // ... starts and ends first
    kUserWrites,
    kUserDeletes,
    kMeanwhileCount
};
constexpr const char* kMeanwhileNames[kMeanwhileCount] = {
    "nothing", "another run that ends after this", "another run that ends before this",
    "the user writes a value", "the user deletes the value"};

// Two runs of the same name share one hive: this one through the launcher, the other
// through the same two steps called directly, started inside this run's loop.
TEST_F(LauncherTest, OverlappingRunsAndTheUsersChangesLeaveTheNewestValue) {
    const std::wstring name = L"launcher.exe";
    const auto user = DoubleRegistryFactory::Dword(11001);
    const auto userLater = DoubleRegistryFactory::Dword(11002);
    const auto zero = DoubleRegistryFactory::Dword(0);
    const auto ours = DoubleRegistryFactory::Dword(kBrowserEmulationMode);  // also a leftover of a killed run
    const auto text = Text(L"7000");
    const std::optional<platform::RegistryValue> none;
    struct Row {
        std::optional<platform::RegistryValue> before;
        // The expected value at the very end, after both runs are over, with one column for each
        // Meanwhile. An empty optional means that no value is left.
        std::optional<platform::RegistryValue> after[kMeanwhileCount];
    };
    // A value the user writes during the run stays in each row, because it is no longer the one
    // the launcher set. After a deletion by the user the prior value still comes back, as the last
    // column shows. A prior equal to ours counts as a leftover and ends as none.
    const Row rows[] = {
        {none, {none, none, none, userLater, none}},
        {user, {user, user, user, userLater, user}},
        {zero, {zero, zero, zero, userLater, zero}},
        {ours, {none, none, none, userLater, none}},
        {text, {text, text, text, userLater, text}},
    };
    for (const auto& row : rows) {
        for (int meanwhile = 0; meanwhile < kMeanwhileCount; ++meanwhile) {
            SCOPED_TRACE("before " + Describe(row.before) + ", meanwhile " + kMeanwhileNames[meanwhile]);
            dbl::DoublePlatform q;
            q.Registries.Keys.insert(kKey);
            // Only the key is created when there is no prior value, which keeps "no value" apart
            // from "no key".
            if (row.before) q.Registries.Values[kKey][name] = *row.before;
            BrowserEmulationSet other;
            std::optional<platform::RegistryValue> whileRunning;
            // Runs inside LauncherMain, so the locals captured by reference are still alive. By
            // then this run has already written its own value.
            q.Post(dbl::kAppWindow, dbl::WM_TEST_STEP, 0, [&] {
                switch (meanwhile) {
                case kOtherRunEndsAfterThis:
                case kOtherRunEndsBeforeThis:
                    // The second run finds the value of the first in place. What it returns must
                    // be kept, because RemoveBrowserEmulation needs it to end that run properly.
                    other = SetBrowserEmulation(q.Registries, name);
                    whileRunning = q.Registries.Value(kKey, name);
                    if (meanwhile == kOtherRunEndsBeforeThis) RemoveBrowserEmulation(q.Registries, name, other);
                    break;
                case kUserWrites:
                    whileRunning = q.Registries.Value(kKey, name);
                    q.Registries.Values[kKey][name] = userLater;
                    break;
                case kUserDeletes:
                    whileRunning = q.Registries.Value(kKey, name);
                    q.Registries.Values[kKey].erase(name);
                    break;
                case kNothing:
                    whileRunning = q.Registries.Value(kKey, name);
                }
            });
            q.PostCloseToMainForm();
            EXPECT_EQ(LauncherMain(q.View), 0);
            // This run has already cleaned up here, so the other one ends last. With a prior of
            // 11001 the result must still be 11001, and not the 9999 that the second run found at
            // its start.
            if (meanwhile == kOtherRunEndsAfterThis) RemoveBrowserEmulation(q.Registries, name, other);

            EXPECT_EQ(whileRunning, ours) << "while running: " << Describe(whileRunning);
            const auto after = q.Registries.Value(kKey, name);
            EXPECT_EQ(after, row.after[meanwhile])
                << "at the end: " << Describe(after) << ", expected " << Describe(row.after[meanwhile]);
            EXPECT_TRUE(q.FatalBoxes.empty());
        }
    }
}

TEST_F(LauncherTest, A9999LeftByARunThatDidNotEndIsRemovedNotPutBack) {
    p.Registries.Keys.insert(kKey);
    // Looks like the state after a run that was killed. Putting this prior back would keep the
    // leftover for good, so the run must end with no value.
    p.Registries.Values[kKey][L"launcher.exe"] = DoubleRegistryFactory::Dword(kBrowserEmulationMode);
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_FALSE(EmulationValue());
}

TEST_F(LauncherTest, OtherValuesUnderTheKeyAreLeftAlone) {
    // A neighbour under the same key shows that the exit step removes its own name only and
    // neither clears nor deletes the key.
    p.Registries.Keys.insert(kKey);
    p.Registries.Values[kKey][L"other.exe"] = DoubleRegistryFactory::Dword(11000);
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_EQ(EmulationValue(L"other.exe"), DoubleRegistryFactory::Dword(11000));
    EXPECT_FALSE(EmulationValue());
}

TEST_F(LauncherTest, MissingParentKeysAreCreatedAndStayAfterwards) {
    // No key is inserted beforehand, so the start itself has to create the whole path. The exit
    // removes the value but leaves the keys.
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(p.Registries.Keys.count(L"SOFTWARE\\Microsoft\\Internet Explorer\\MAIN"));
    EXPECT_TRUE(p.Registries.Keys.count(kKey));
}

}  // namespace
