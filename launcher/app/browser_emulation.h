#pragma once

#include <optional>
#include <string>

#include "launcher/platform/registry.h"

// The browser control reads its emulation mode for this executable from here.
inline constexpr wchar_t kBrowserEmulationKey[] =
    L"SOFTWARE\\Microsoft\\Internet Explorer\\MAIN\\FeatureControl\\FEATURE_BROWSER_EMULATION";
// Internet Explorer 9 standards mode.
inline constexpr int32_t kBrowserEmulationMode = 9999;

// What setting the value found, so that removing it puts things back as they were.
struct BrowserEmulationSet {
    bool Written = false;                          // the key opened and 9999 was stored
    std::optional<platform::RegistryValue> Prior;  // the user's own value it replaced
};

// Sets the value named `valueName` to 9999, creating the key if needed. A key that
// will not open means nothing is written and nothing is reported; a value that will
// not store raises ERegistryException.
BrowserEmulationSet SetBrowserEmulation(platform::RegistryFactory& registries,
                                        const std::wstring& valueName);

// Deletes the value again, or puts back the one it replaced (also when the value has
// gone meanwhile). Only a 9999 or no value is touched: any other value was written
// during the run and stays. A key that will not open is ignored.
void RemoveBrowserEmulation(platform::RegistryFactory& registries,
                            const std::wstring& valueName, const BrowserEmulationSet& set);
