#pragma once

#include <windows.h>

#include <memory>

#include "launcher/platform/form.h"
#include "launcher/platform/form_class.h"
#include "launcher/win32/window.h"

namespace win32 {

class Win32Application;
class Win32WebBrowser;

// A top-level window owned by the application window, built from its class's
// description with its one browser control.
class Win32Form : public platform::Form, private MessageTarget {
public:
    // Builds the window and the control and binds the handlers. An exception passes
    // on; what was built is gone.
    Win32Form(Win32Application& app, std::unique_ptr<platform::FormClass> formClass);
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;
    // OnDestroy first, while the control still exists; then the control and the window.
    ~Win32Form() override;

    // OnCreate; an exception from it goes to the application's error box.
    void DoCreate();
    // OnCloseQuery with CanClose preset true; its answer.
    bool CloseQuery();
    // Shows the application's icon if the form has none of its own.
    void RefreshIcon();
    Win32WebBrowser* Browser() const noexcept { return browser_.get(); }

    platform::WindowHandle Handle() const { return window_.Get(); }
    int ClientWidth() const override;
    void SetClientWidth(int value) override;
    int ClientHeight() const override;
    void SetClientHeight(int value) override;
    int Width() const override;
    int Height() const override;
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value) override;
    platform::TBorderIcons BorderIcons() const override { return borderIcons_; }
    void SetBorderIcons(platform::TBorderIcons value) override;
    void SetMaxWidth(int value) override;
    void SetMinWidth(int value) override;
    void SetMaxHeight(int value) override;
    void SetMinHeight(int value) override;
    platform::TWindowState WindowState() const;
    void SetWindowState(platform::TWindowState value) override;
    std::wstring Caption() const override;
    void SetCaption(const std::wstring& value) override;
    void SetIcon(platform::Icon icon) override;
    bool Visible() const;
    void Show() override;
    // The same, leaving the active window as it is (a start minimised).
    void ShowWithoutActivating();
    void Hide() override;
    // The close query, then, for the main form, the application's Terminate.
    void Close();

private:
    void ShowWindowed(bool activate);
    LRESULT HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ReportException(std::exception_ptr error) noexcept override;

    bool IsMainForm() const noexcept;
    RECT OuterRect() const;
    SIZE ClientSize() const;
    void SetOuterSize(int width, int height);
    int Constrained(int value, int minimum, int maximum) const noexcept;
    void ApplyConstraints();
    void ApplyFrame();
    // The browser control takes the focus whenever the window is activated.
    bool HasFocusControl() const noexcept;
    void FocusControl();

    Win32Application& app_;
    std::unique_ptr<platform::FormClass> class_;
    platform::FormDescription description_;
    platform::FormEvents events_;
    platform::WebBrowserEvents browserEvents_;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    platform::TBorderIcons borderIcons_ = platform::biSystemMenu | platform::biMinimize | platform::biMaximize;
    platform::TWindowState windowState_ = platform::TWindowState::wsNormal;
    int minWidth_ = 0;
    int maxWidth_ = 0;
    int minHeight_ = 0;
    int maxHeight_ = 0;
    platform::Icon icon_;
    bool loading_ = true;
    bool destroying_ = false;
    bool shown_ = false;
    bool visible_ = false;
    // The window goes after the control that lives in it.
    Window window_;
    std::unique_ptr<Win32WebBrowser> browser_;
};

}  // namespace win32
