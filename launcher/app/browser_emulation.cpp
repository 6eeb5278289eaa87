#include "launcher/app/browser_emulation.h"

#include <cstring>

#include "launcher/platform/exceptions.h"

namespace {

// A 9999 is our own, left by a run that did not end normally or set by one still
// running; it is no setting of the user's to put back.
bool IsOurOwnValue(const platform::RegistryValue& value) {
    if (value.Type != platform::kRegDword || value.Data.size() != sizeof(int32_t)) return false;
    int32_t data = 0;
    std::memcpy(&data, value.Data.data(), sizeof data);
    return data == kBrowserEmulationMode;
}

}  // namespace

BrowserEmulationSet SetBrowserEmulation(platform::RegistryFactory& registries,
                                        const std::wstring& valueName) {
    BrowserEmulationSet set;
    const auto registry = registries.CreateRegistry();
    if (!registry->OpenKey(kBrowserEmulationKey, true)) return set;

    if (auto prior = registry->ReadValue(valueName); prior && !IsOurOwnValue(*prior)) {
        set.Prior = std::move(prior);
    }
    registry->WriteInteger(valueName, kBrowserEmulationMode);
    set.Written = true;
    registry->CloseKey();
    return set;
}

void RemoveBrowserEmulation(platform::RegistryFactory& registries,
                            const std::wstring& valueName, const BrowserEmulationSet& set) {
    if (!set.Written) return;  // whatever is there now is not ours
    const auto registry = registries.CreateRegistry();
    if (!registry->OpenKey(kBrowserEmulationKey, false)) return;
    // Any value other than ours was written during the run (by the user, or by another
    // run of the same name putting back what it saved) and is newer than ours.
    if (const auto now = registry->ReadValue(valueName); now && !IsOurOwnValue(*now)) {
        registry->CloseKey();
        return;
    }
    if (set.Prior) {
        try {
            registry->WriteValue(valueName, *set.Prior);
        } catch (const platform::ERegistryException&) {
            // Nothing is reported on the way out; the loop has run, the exit is 0.
        }
    } else {
        registry->DeleteValue(valueName);
    }
    registry->CloseKey();
}
