/*
 * Supplies the data the window is built from, then ties the built window back to the form object.
 * Description fills a plain record and reads no member; Bind, called once the window and control
 * exist, stores pointers to both and installs the handlers. Until then both pointers are null, and
 * the handlers use them unchecked.
 */
#include "launcher/app/main_unit.h"

namespace {

// The designer's geometry. None of it survives: FormCreate sets the client size,
// FormResize sizes the control and the window is centred when first shown.
constexpr int kDesignedLeft = 192;
constexpr int kDesignedTop = 124;
constexpr int kDesignedClientWidth = 1289;
constexpr int kDesignedClientHeight = 712;

}  // namespace

platform::FormDescription TMainForm::Description() const {
    platform::FormDescription d;
    d.Name = L"MainForm";
    d.Left = kDesignedLeft;
    d.Top = kDesignedTop;
    d.ClientWidth = kDesignedClientWidth;
    d.ClientHeight = kDesignedClientHeight;
    d.HorzScrollBarVisible = false;
    d.VertScrollBarVisible = false;
    d.Position = platform::TPosition::poScreenCenter;
    d.ActiveControlIsBrowser = true;

    d.BrowserName = L"WebBrowser";
    d.BrowserLeft = 0;
    d.BrowserTop = 0;
    d.BrowserWidth = kDesignedClientWidth;
    d.BrowserHeight = kDesignedClientHeight;
    return d;
}

void TMainForm::Bind(platform::Form& window, platform::WebBrowser& browser,
                     platform::FormEvents& formEvents,
                     platform::WebBrowserEvents& browserEvents) {
    window_ = &window;
    WebBrowser = &browser;

    // Each handler captures this, so the form object must outlive the events and stay at its
    // address.
    formEvents.OnCreate = [this] { FormCreate(); };
    formEvents.OnCloseQuery = [this](bool& CanClose) { FormCloseQuery(CanClose); };
    formEvents.OnResize = [this] { FormResize(); };
    formEvents.OnDestroy = [this] { FormDestroy(); };
    browserEvents.OnNavigateComplete2 = [this] { WebBrowserNavigateComplete2(); };
    browserEvents.OnWindowClosing = [this](int16_t IsChildWindow, int16_t& Cancel) {
        WebBrowserWindowClosing(IsChildWindow, Cancel);
    };
}
