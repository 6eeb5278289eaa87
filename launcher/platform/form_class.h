#pragma once

#include <cstdint>
#include <functional>

#include "launcher/platform/form.h"
#include "launcher/platform/form_description.h"
#include "launcher/platform/web_browser.h"

namespace platform {

using TNotifyEvent = std::function<void()>;
using TCloseQueryEvent = std::function<void(bool& CanClose)>;
using TNavigateComplete2Event = std::function<void()>;
// IsChildWindow and Cancel are OLE booleans; true is all bits set.
using TWindowClosingEvent = std::function<void(int16_t IsChildWindow, int16_t& Cancel)>;

struct FormEvents {
    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnResize;
    TNotifyEvent OnDestroy;
};

struct WebBrowserEvents {
    TNavigateComplete2Event OnNavigateComplete2;
    TWindowClosingEvent OnWindowClosing;
};

// A form class as the toolkit loads it: its description, and the place where the
// loader stores the created components and binds the handlers.
class FormClass {
public:
    virtual ~FormClass() = default;

    virtual FormDescription Description() const = 0;

    // Called while the description loads, once the window and the control exist.
    // No OnResize is raised before this has returned.
    virtual void Bind(Form& window, WebBrowser& browser, FormEvents& formEvents,
                      WebBrowserEvents& browserEvents) = 0;
};

}  // namespace platform
