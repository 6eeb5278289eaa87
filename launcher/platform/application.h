#pragma once

#include <memory>
#include <string>

#include "launcher/platform/form_class.h"
#include "launcher/platform/icon.h"
#include "launcher/platform/message.h"

namespace platform {

// The application object: OLE is initialised when it is made and undone when it
// goes; Initialize adds COM for the same thread (undone first at exit). It owns the
// forms it creates and destroys them when it goes: OnDestroy first, while the
// control still exists.
class Application {
public:
    virtual ~Application() = default;

    virtual void Initialize() = 0;

    // The executable's full path, as the system reports it for the process's module.
    virtual std::wstring ExeName() const = 0;

    // Builds the window and its control from the class's description, binds the
    // handlers, then runs OnCreate (an exception from it goes to the standard error
    // box, titled with the application title, and creation goes on). The first form
    // created becomes the main form. An exception from building passes on and the form
    // is gone.
    virtual void CreateForm(std::unique_ptr<FormClass> form) = 0;

    // Shows the main form and runs the loop until it takes the quit message.
    virtual void Run() = 0;
    // Handles what is queued and returns when the queue is empty; never waits.
    virtual void ProcessMessages() = 0;
    // Posts the quit message.
    virtual void Terminate() = 0;

    // The text of the application's own window (its task bar button).
    virtual void SetTitle(const std::wstring& value) = 0;

    virtual void SetIcon(Icon icon) = 0;

    virtual void SetOnMessage(TMessageEvent handler) = 0;
};

}  // namespace platform
