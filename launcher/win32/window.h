#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace win32 {

// Owns a system window: destroyed with DestroyWindow when it goes.
class Window {
public:
    Window() = default;
    explicit Window(HWND owned) noexcept : hwnd_(owned) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    Window(Window&& other) noexcept : hwnd_(std::exchange(other.hwnd_, nullptr)) {}
    Window& operator=(Window&& other) noexcept {
        if (this != &other) {
            Reset();
            hwnd_ = std::exchange(other.hwnd_, nullptr);
        }
        return *this;
    }
    ~Window() { Reset(); }

    HWND Get() const noexcept { return hwnd_; }
    void Reset() noexcept {
        if (HWND old = std::exchange(hwnd_, nullptr)) DestroyWindow(old);
    }

private:
    HWND hwnd_ = nullptr;
};

// Gives the window the icon for its title bar and its task bar button alike.
void SetWindowIcon(HWND hwnd, HICON icon);

// What a window of ours does with its messages. The window procedure catches every
// exception at the system's boundary and hands it to the reporter.
class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual LRESULT HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void ReportException(std::exception_ptr error) noexcept = 0;
};

// Owns a registered window class whose procedure routes to a MessageTarget passed
// as the creation parameter. The class has no icon of its own: a window shows the
// one it is given, else the system's default.
class WindowClass {
public:
    WindowClass(HINSTANCE instance, std::wstring name, UINT classStyle, int background);
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    ~WindowClass();

    const wchar_t* Name() const noexcept { return name_.c_str(); }
    HINSTANCE Instance() const noexcept { return instance_; }

    // CreateWindowExW with this class, routed to target; a failure raises with the
    // system's text.
    Window Create(MessageTarget& target, DWORD exStyle, const std::wstring& title, DWORD style, int x,
                  int y, int width, int height, HWND owner) const;

private:
    HINSTANCE instance_;
    std::wstring name_;
};

}  // namespace win32
