/*
 * Holds one open registry key for a single owner, with null meaning none. Copying is barred, and a
 * move empties its source, so a key is not closed twice.
 */
#pragma once

#include <windows.h>

#include <utility>

namespace win32 {

// Owns an open registry key: closed with RegCloseKey when it goes.
class RegistryKey {
public:
    RegistryKey() = default;
    explicit RegistryKey(HKEY owned) noexcept : key_(owned) {}
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept {
        // Without this test, moving a key onto itself would close it and lose it.
        if (this != &other) {
            Close();
            key_ = std::exchange(other.key_, nullptr);
        }
        return *this;
    }
    ~RegistryKey() { Close(); }

    HKEY Get() const noexcept { return key_; }
    explicit operator bool() const noexcept { return key_ != nullptr; }
    void Close() noexcept {
        // Emptied before closing, so a repeated Close does nothing.
        if (HKEY old = std::exchange(key_, nullptr)) RegCloseKey(old);
    }

private:
    HKEY key_ = nullptr;
};

}  // namespace win32
