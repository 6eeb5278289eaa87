/*
 * Registers window classes and creates windows whose messages reach a C++ object. Create passes
 * the target's address as the creation parameter, the window procedure stores it in the window's
 * user data at WM_NCCREATE, and later messages read it back from there. The target must therefore
 * outlive its window.
 */
#include "launcher/win32/window.h"

#include "launcher/platform/exceptions.h"
#include "launcher/win32/ole_error.h"

namespace win32 {

namespace {

LRESULT CALLBACK RoutingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no target and get the
    // default handling.
    auto* target = reinterpret_cast<MessageTarget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!target) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The local pointer still delivers this last message; anything later finds no target.
    if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    // No C++ exception may unwind through the system's code.
    try {
        return target->HandleWindowMessage(hwnd, message, wParam, lParam);
    } catch (...) {
        target->ReportException(std::current_exception());
        return 0;
    }
}

}  // namespace

void SetWindowIcon(HWND hwnd, HICON icon) {
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

WindowClass::WindowClass(HINSTANCE instance, std::wstring name, UINT classStyle, int background)
    : instance_(instance), name_(std::move(name)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle;
    wc.lpfnWndProc = RoutingWindowProc;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system expects a colour index plus one, so that index 0 is not taken for a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    wc.lpszClassName = name_.c_str();
    if (!RegisterClassExW(&wc)) {
        // Read the error at once, before another system call can overwrite it.
        const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
        throw platform::Exception(OleErrorMessage(hr), "EOSError");
    }
}

// Unregistering fails while a window of the class exists, so the windows must go first.
WindowClass::~WindowClass() { UnregisterClassW(name_.c_str(), instance_); }

Window WindowClass::Create(MessageTarget& target, DWORD exStyle, const std::wstring& title, DWORD style,
                           int x, int y, int width, int height, HWND owner) const {
    // WM_NCCREATE and WM_CREATE arrive inside this call, so the target handles messages before its
    // owner has the handle.
    const HWND hwnd = CreateWindowExW(exStyle, name_.c_str(), title.c_str(), style, x, y, width, height,
                                      owner, nullptr, instance_, &target);
    if (!hwnd) {
        const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
        throw platform::Exception(OleErrorMessage(hr), "EOSError");
    }
    return Window(hwnd);
}

}  // namespace win32
