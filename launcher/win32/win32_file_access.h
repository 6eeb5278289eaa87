#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "launcher/settings/settings_file_access.h"

// The settings reader's file access on Windows: UTF-16 paths straight to the system.
class Win32FileAccess : public SettingsFileAccess {
public:
    bool FileExists(const std::wstring& path) const override;
    std::optional<std::string> ReadFileBytes(const std::wstring& path) const override;
    std::wstring DecodeAnsi(std::string_view bytes) const override;
};
