#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "launcher/platform/icon.h"
#include "launcher/platform/message.h"
#include "launcher/platform/window_handle.h"
#include "launcher/settings/settings_file_access.h"

namespace platform {

// The few system calls the launcher makes directly.
class System : public SettingsFileAccess {
public:
    // IsDialogMessageW with that window as the dialog; true when it processed the message.
    virtual bool ProcessDialogMessage(WindowHandle dialog, TMsg& msg) = 0;

    // LoadIconW on the executable's module: the icon resource of that number.
    virtual Icon LoadIconResource(int id) = 0;
    // LoadImageW from a file as an icon of that size; empty when it does not load.
    virtual Icon LoadIconFile(const std::wstring& path, int width, int height) = 0;

    // GetModuleFileNameW for the process's executable (a buffer of 261 characters).
    virtual std::wstring ModuleFileName() = 0;

    // The run-time library's box for an exception that ends the start-up,
    // titled "Application Error".
    virtual void ShowUnhandledException(std::exception_ptr error) = 0;

    // Milliseconds from some fixed point, for bounding waits.
    virtual uint64_t TickCount() = 0;
};

}  // namespace platform
