/*
 * Carries out the system services that need more than one call or a conversion: dialog messages,
 * icons, the module's path and the box for an unhandled exception. ShowUnhandledException takes
 * the executable's path from ModulePath, cuts it to the file name and has UnhandledExceptionText
 * build the message.
 */
#include "launcher/win32/win32_system.h"

#include "launcher/settings/exe_path.h"
#include "launcher/win32/exception_text.h"
#include "launcher/win32/icon_image.h"
#include "launcher/win32/message_record.h"

namespace win32 {

namespace {

// MAX_PATH and its terminator, as the run-time library asks for the module's name.
constexpr DWORD kModuleNameBuffer = MAX_PATH + 1;
constexpr wchar_t kUnhandledTitle[] = L"Application Error";

}  // namespace

std::wstring ModulePath(HMODULE module) {
    wchar_t buffer[kModuleNameBuffer];
    const DWORD length = GetModuleFileNameW(module, buffer, kModuleNameBuffer);
    // A path that does not fit returns the full buffer size, 261, and the last unit is then the
    // terminator, so 260 are kept. A failure returns 0 and gives an empty string.
    return std::wstring(buffer, length < kModuleNameBuffer ? length : kModuleNameBuffer - 1);
}

bool Win32System::ProcessDialogMessage(platform::WindowHandle dialog, platform::TMsg& msg) {
    return ::IsDialogMessageW(static_cast<HWND>(dialog), AsMsg(msg)) != FALSE;
}

platform::Icon Win32System::LoadIconResource(int id) {
    const HICON icon = LoadIconW(instance_, MAKEINTRESOURCEW(id));
    if (!icon) return {};
    // The system shares icons from LoadIconW, and they must not be destroyed; an icon loaded from
    // a file, below, belongs to the caller and must be.
    return std::make_shared<IconImage>(icon, IconImage::Ownership::Shared);
}

platform::Icon Win32System::LoadIconFile(const std::wstring& path, int width, int height) {
    const HANDLE image = LoadImageW(nullptr, path.c_str(), IMAGE_ICON, width, height, LR_LOADFROMFILE);
    if (!image) return {};
    return std::make_shared<IconImage>(static_cast<HICON>(image), IconImage::Ownership::Owned);
}

std::wstring Win32System::ModuleFileName() { return ModulePath(nullptr); }

std::wstring Win32System::UnhandledExceptionText(std::exception_ptr error, const std::wstring& moduleName) {
    const ExceptionText text = DescribeException(error);
    return L"Exception " + text.ClassName + L" in module " + moduleName + L".\n" +
           WithFullStop(text.Message);
}

void Win32System::ShowUnhandledException(std::exception_ptr error) {
    const std::wstring text = UnhandledExceptionText(error, ExeFileNameOf(ModulePath(nullptr)));
    MessageBoxW(nullptr, text.c_str(), kUnhandledTitle, MB_ICONERROR | MB_OK);
}

}  // namespace win32
