#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "launcher/platform/application.h"
#include "launcher/win32/ole_initialization.h"
#include "launcher/win32/window.h"

namespace win32 {

class Win32Form;

// The application object: OLE from construction, COM from Initialize, its own
// hidden-size window that owns the forms and carries the task bar button, and the
// message loop.
class Win32Application : public platform::Application, private MessageTarget {
public:
    // The error box: text and caption.
    using ErrorBox = std::function<void(const std::wstring& text, const std::wstring& caption)>;

    explicit Win32Application(HINSTANCE instance = GetModuleHandleW(nullptr));
    Win32Application(const Win32Application&) = delete;
    Win32Application& operator=(const Win32Application&) = delete;
    // Destroys the forms, then undoes COM, then OLE.
    ~Win32Application() override;

    void Initialize() override;
    std::wstring ExeName() const override;
    void CreateForm(std::unique_ptr<platform::FormClass> form) override;
    void Run() override;
    void ProcessMessages() override;
    void Terminate() override;
    bool Terminated() const { return terminated_; }
    std::wstring Title() const { return title_; }
    void SetTitle(const std::wstring& value) override;
    void SetIcon(platform::Icon icon) override;
    void SetOnMessage(platform::TMessageEvent handler) override { onMessage_ = std::move(handler); }
    // The standard error box, titled with the application title.
    void HandleException(std::exception_ptr error);

    HWND Handle() const noexcept { return window_.Get(); }
    Win32Form* MainForm() const noexcept { return mainForm_; }
    // The icon windows without one of their own show: ours, else the system's.
    HICON FallbackIcon() const noexcept;
    const WindowClass& FormWindowClass() const noexcept { return formClass_; }

    // The forms' part in the task bar button: shown with the first visible form,
    // hidden with the last.
    void ShowApplicationWindow();
    void FormHidden();
    // Minimising the main form minimises the application: its forms go with it.
    void Minimize();
    // The main form said yes to the system's end-of-session query.
    void SessionEndAgreed() noexcept { sessionEndAgreed_ = true; }

    // Seams for the tests of this layer: the box that shows errors, the show command
    // the process was started with, and how a session end leaves the process.
    void SetErrorBox(ErrorBox box) { errorBox_ = std::move(box); }
    void SetStartupShowCommand(int command) { startupShowCommand_ = command; }
    void SetSessionEndExit(std::function<void()> exit) { sessionEndExit_ = std::move(exit); }

    // The title the application has until it is given one: the executable's file
    // name up to its first full stop, every character after the first in lower case.
    static std::wstring DefaultTitle(const std::wstring& exeName);

private:
    LRESULT HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ReportException(std::exception_ptr error) noexcept override { HandleException(error); }

    int StartupShowCommand() const;
    void HandleOneMessage();
    void DispatchWithHook(platform::TMsg& msg);
    void DestroyForms() noexcept;
    void EndSession();
    void ApplyIcon();

    // Declared in the order of making; torn down in reverse after the forms.
    OleInitialization ole_;
    std::optional<ComInitialization> com_;
    HINSTANCE instance_;
    WindowClass appClass_;
    WindowClass formClass_;
    // Before the window, so the window is gone before its icon is released.
    platform::Icon icon_;
    Window window_;
    std::vector<std::unique_ptr<Win32Form>> forms_;
    Win32Form* mainForm_ = nullptr;

    std::wstring title_;
    platform::TMessageEvent onMessage_;
    bool terminated_ = false;
    bool sessionEndAgreed_ = false;
    ErrorBox errorBox_;
    std::optional<int> startupShowCommand_;
    std::function<void()> sessionEndExit_;
};

}  // namespace win32
