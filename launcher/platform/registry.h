#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Registry value types, numbered as the system numbers them.
inline constexpr uint32_t kRegSz = 1;
inline constexpr uint32_t kRegDword = 4;

// A value as stored: its registry type and raw bytes.
struct RegistryValue {
    uint32_t Type = 0;
    std::vector<uint8_t> Data;
    bool operator==(const RegistryValue&) const = default;
};

// One short-lived registry accessor: current user's hive, all access to open and to
// create, lazy write. Destroying it closes a key that is still open.
class Registry {
public:
    virtual ~Registry() = default;

    // A path without a leading backslash is relative to the hive. With CanCreate the
    // key and every missing parent are created. False on any failure, silently.
    virtual bool OpenKey(const std::wstring& Key, bool CanCreate) = 0;
    // REG_DWORD, 4 bytes; raises ERegistryException "Failed to set data for '%s'".
    virtual void WriteInteger(const std::wstring& Name, int32_t Value) = 0;
    virtual bool DeleteValue(const std::wstring& Name) = 0;
    virtual void CloseKey() = 0;

    // The value's type and bytes, untouched; empty when there is none.
    virtual std::optional<RegistryValue> ReadValue(const std::wstring& Name) = 0;
    // Stores type and bytes as given; raises ERegistryException on failure.
    virtual void WriteValue(const std::wstring& Name, const RegistryValue& Value) = 0;
};

class RegistryFactory {
public:
    virtual ~RegistryFactory() = default;
    virtual std::unique_ptr<Registry> CreateRegistry() = 0;
};

}  // namespace platform
