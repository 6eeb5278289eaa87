/*
 * Implements the platform's system interface on Windows. File queries are forwarded to a
 * Win32FileAccess member, the tick count comes straight from the system, and the rest is defined
 * in the source file.
 */
#pragma once

#include <windows.h>

#include "launcher/platform/system.h"
#include "launcher/win32/win32_file_access.h"

namespace win32 {

class Win32System : public platform::System {
public:
    // The instance is the module LoadIconResource searches; by default it is the process's
    // executable.
    explicit Win32System(HINSTANCE instance = GetModuleHandleW(nullptr)) : instance_(instance) {}

    bool FileExists(const std::wstring& path) const override { return files_.FileExists(path); }
    std::optional<std::string> ReadFileBytes(const std::wstring& path) const override {
        return files_.ReadFileBytes(path);
    }
    std::wstring DecodeAnsi(std::string_view bytes) const override { return files_.DecodeAnsi(bytes); }

    bool ProcessDialogMessage(platform::WindowHandle dialog, platform::TMsg& msg) override;
    platform::Icon LoadIconResource(int id) override;
    platform::Icon LoadIconFile(const std::wstring& path, int width, int height) override;
    std::wstring ModuleFileName() override;
    void ShowUnhandledException(std::exception_ptr error) override;
    // Milliseconds since the system started; at 64 bits the count does not wrap after some 49.7
    // days as a 32-bit one does.
    uint64_t TickCount() override { return GetTickCount64(); }

    // The text of the box ShowUnhandledException shows.
    static std::wstring UnhandledExceptionText(std::exception_ptr error, const std::wstring& moduleName);

private:
    HINSTANCE instance_;
    Win32FileAccess files_;
};

// GetModuleFileNameW for a module (null: the process's executable), buffer of 261.
std::wstring ModulePath(HMODULE module);

}  // namespace win32
