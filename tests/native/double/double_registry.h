#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "launcher/platform/registry.h"
#include "tests/native/double/call_log.h"

// An in-memory current-user hive. Keys are full paths; values per key.
class DoubleRegistryFactory : public platform::RegistryFactory {
public:
    explicit DoubleRegistryFactory(CallLog& log) : log_(log) {}

    std::unique_ptr<platform::Registry> CreateRegistry() override;

    // The hive.
    std::set<std::wstring> Keys;
    std::map<std::wstring, std::map<std::wstring, platform::RegistryValue>> Values;

    // Faults: keys that will not open for all access (read-only to this user), a key
    // that cannot be created, values that will not store.
    std::set<std::wstring> ReadOnlyKeys;
    bool CreateFails = false;
    bool WriteFails = false;

    std::optional<platform::RegistryValue> Value(const std::wstring& key,
                                                 const std::wstring& name) const;
    static platform::RegistryValue Dword(int32_t value);

    CallLog& Log() { return log_; }

private:
    CallLog& log_;
};
