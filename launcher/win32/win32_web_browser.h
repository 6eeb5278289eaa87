/*
 * Keeps together what one hosted browser control needs: the interface pointers held on it, the
 * window it reports, the bounds it was given and the cookie of its event connection. Callers work
 * through platform::WebBrowser, while the site calls back through the privately inherited
 * BrowserSiteHost. The position getters answer from the stored bounds without asking the control,
 * so code that moves the control must keep bounds_ in step.
 */
#pragma once

#include <ole2.h>
#include <ocidl.h>

#include <exception>
#include <functional>

#include "launcher/platform/form_class.h"
#include "launcher/platform/web_browser.h"
#include "launcher/win32/browser_event_sink.h"
#include "launcher/win32/browser_ids.h"
#include "launcher/win32/browser_site.h"
#include "launcher/win32/com_ptr.h"

namespace win32 {

// The system's web-browser control hosted in a window of ours: created, activated
// in place at its bounds inside the parent's client area, its events advised to the
// handlers given. Destroying it unadvises, deactivates and closes the control.
class Win32WebBrowser : public platform::WebBrowser, private BrowserSiteHost {
public:
    Win32WebBrowser(HWND parent, const RECT& bounds, const platform::WebBrowserEvents& events,
                    BrowserEventSink::ExceptionReporter reporter, const CLSID& classId = CLSID_WebBrowser);
    // Not copyable: the event connection belongs to one object, and a second copy would undo it
    // twice.
    Win32WebBrowser(const Win32WebBrowser&) = delete;
    Win32WebBrowser& operator=(const Win32WebBrowser&) = delete;
    ~Win32WebBrowser() override;

    platform::WindowHandle Handle() const override { return handle_; }
    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    // The right edge is exclusive, so left 10 and right 650 give a width of 640.
    int Width() const { return bounds_.right - bounds_.left; }
    void SetWidth(int value) override;
    int Height() const { return bounds_.bottom - bounds_.top; }
    void SetHeight(int value) override;

    void Navigate(const std::wstring& URL) override;
    int16_t Busy() override;
    std::wstring DocumentTitle() override;
    std::unique_ptr<platform::AutomationObject> Application() override;

    bool EventsAdvised() const noexcept { return adviseCookie_ != 0; }
    // Lends the pointer without adding a reference; a caller that keeps it longer than this object
    // needs its own AddRef.
    IDispatch* Dispatch() const noexcept { return dispatch_.Get(); }

private:
    void PositionRequested(const RECT& position) override;
    void SetBounds(const RECT& bounds);
    void Advise(const platform::WebBrowserEvents& events, BrowserEventSink::ExceptionReporter reporter);
    void Teardown() noexcept;

    RECT bounds_;
    HWND handle_ = nullptr;
    // Members go in reverse order, so any pointer still held on the control is released before the
    // site.
    ComPtr<BrowserSite> site_;
    ComPtr<IOleObject> object_;
    ComPtr<IOleInPlaceObject> inPlace_;
    ComPtr<IDispatch> dispatch_;
    ComPtr<IConnectionPoint> connectionPoint_;
    ComPtr<BrowserEventSink> sink_;
    DWORD adviseCookie_ = 0;
};

}  // namespace win32
