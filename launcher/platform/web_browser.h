#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "launcher/platform/message.h"
#include "launcher/platform/window_handle.h"

namespace platform {

// The browser's in-place active object (IOleInPlaceActiveObject); the holder owns
// one counted reference.
class InPlaceActiveObject {
public:
    virtual ~InPlaceActiveObject() = default;
    virtual void TranslateAcceleratorMessage(TMsg& msg) = 0;  // TranslateAccelerator; result not used
};

// The browser's Application automation object.
class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    // QueryInterface for IOleInPlaceActiveObject; empty when it gives nothing.
    virtual std::unique_ptr<InPlaceActiveObject> QueryInPlaceActiveObject() = 0;
};

// The hosted system web-browser control. Calls the control refuses raise
// EOleSysError / EOleException (or EOleError for a missing member).
class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // The control's own window; the page's windows are its descendants.
    virtual WindowHandle Handle() const = 0;

    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;

    // Flags, TargetFrameName, PostData and Headers are one null variant.
    virtual void Navigate(const std::wstring& URL) = 0;

    // The WordBool as the control gives it (dispatch ID 212); nonzero is busy.
    virtual int16_t Busy() = 0;

    // Document (dispatch ID 203), then its "Title" read by name, as text.
    virtual std::wstring DocumentTitle() = 0;

    // Application (dispatch ID 200); empty when the control gives none.
    virtual std::unique_ptr<AutomationObject> Application() = 0;
};

}  // namespace platform
