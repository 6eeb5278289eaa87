#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "launcher/platform/form_class.h"
#include "launcher/win32/win32_application.h"

namespace win32test {

// A form class whose description and handlers each test sets; it records what
// happened in order.
class TestFormClass : public platform::FormClass {
public:
    struct State {
        platform::FormDescription Description;
        std::vector<std::wstring> Log;
        platform::Form* Window = nullptr;
        platform::WebBrowser* Browser = nullptr;
        std::function<void()> OnBind;
        std::function<void()> OnCreate;
        std::function<void(bool&)> OnCloseQuery;
        std::function<void()> OnResize;
        std::function<void()> OnDestroy;
        std::function<void()> OnNavigateComplete2;
        std::function<void(int16_t, int16_t&)> OnWindowClosing;
    };

    explicit TestFormClass(State& state) : state_(state) {}
    platform::FormDescription Description() const override { return state_.Description; }
    void Bind(platform::Form& window, platform::WebBrowser& browser, platform::FormEvents& formEvents,
              platform::WebBrowserEvents& browserEvents) override;

    // The description of the launcher's own window, at a given client size.
    static platform::FormDescription MainWindowDescription(int clientWidth = 640, int clientHeight = 400);

private:
    State& state_;
};

// An application whose error boxes are recorded instead of shown.
struct RecordingApplication {
    RecordingApplication();
    win32::Win32Application App;
    std::vector<std::wstring> ErrorTexts;
    std::vector<std::wstring> ErrorCaptions;
};

// Handles what is queued, for up to the given time, until done() says so.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

}  // namespace win32test
