#pragma once

#include <windows.h>

#include "launcher/platform/registry.h"
#include "launcher/win32/registry_key.h"

namespace win32 {

// The registry accessor with the run-time library's defaults: current user's hive,
// all access to open and to create, one current key at a time.
class Win32Registry : public platform::Registry {
public:
    explicit Win32Registry(HKEY rootKey = HKEY_CURRENT_USER, REGSAM access = KEY_ALL_ACCESS)
        : rootKey_(rootKey), access_(access) {}

    bool OpenKey(const std::wstring& Key, bool CanCreate) override;
    void WriteInteger(const std::wstring& Name, int32_t Value) override;
    bool DeleteValue(const std::wstring& Name) override;
    void CloseKey() override;
    std::optional<platform::RegistryValue> ReadValue(const std::wstring& Name) override;
    void WriteValue(const std::wstring& Name, const platform::RegistryValue& Value) override;

    HKEY CurrentKey() const noexcept { return current_.Get(); }

private:
    void SetData(const std::wstring& name, DWORD type, const BYTE* data, DWORD size);

    HKEY rootKey_;
    REGSAM access_;
    RegistryKey current_;
};

class Win32RegistryFactory : public platform::RegistryFactory {
public:
    std::unique_ptr<platform::Registry> CreateRegistry() override;
};

}  // namespace win32
