#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "launcher/platform/platform.h"

// The launcher's one window: a browser control filling the client area.
class TMainForm : public platform::FormClass {
public:
    explicit TMainForm(platform::Platform& p) : platform_(p) {}
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    platform::FormDescription Description() const override;
    void Bind(platform::Form& window, platform::WebBrowser& browser,
              platform::FormEvents& formEvents,
              platform::WebBrowserEvents& browserEvents) override;

    // Stored by the description's loader.
    platform::WebBrowser* WebBrowser = nullptr;

    // Handlers, bound by the description.
    void FormCreate();
    void FormCloseQuery(bool& CanClose);
    void FormResize();
    void WebBrowserWindowClosing(int16_t IsChildWindow, int16_t& Cancel);
    void WebBrowserNavigateComplete2();
    void FormDestroy();

    bool NavigateComplete() const { return FNavigateComplete; }
    bool HoldsInPlaceActiveObject() const { return FOleInPlaceActiveObject != nullptr; }

private:
    void ApplicationMessage(platform::TMsg& Msg, bool& Handled);

    platform::Platform& platform_;
    platform::Form* window_ = nullptr;

    bool FNavigateComplete = false;
    std::unique_ptr<platform::InPlaceActiveObject> FOleInPlaceActiveObject;
};

// The main window, from the moment its creation starts; empty if creation failed.
extern TMainForm* MainForm;

// The executable's file name without its folder; names the registry value.
extern std::wstring ExeFileName;
