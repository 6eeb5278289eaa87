#pragma once

#include <optional>
#include <string>
#include <string_view>

// The little the settings reader needs of the file system. On Windows it is the
// system's own calls on UTF-16 paths; tests supply a double or real temp files.
class SettingsFileAccess {
public:
    virtual ~SettingsFileAccess() = default;

    // True when a file (not a folder) exists at the path; links are followed.
    virtual bool FileExists(const std::wstring& path) const = 0;

    // The whole file, or nothing when it cannot be opened or read.
    virtual std::optional<std::string> ReadFileBytes(const std::wstring& path) const = 0;

    // Text that is neither UTF-16 nor valid UTF-8 is in the ANSI code page, as the
    // system's own profile reader takes it.
    virtual std::wstring DecodeAnsi(std::string_view bytes) const = 0;
};
