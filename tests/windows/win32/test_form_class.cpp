/*
 * Implements the helpers the window tests share: a form class that logs its events, an application
 * that collects its error texts, and a message pump with a time limit. Each event handler writes
 * its name to the log before calling the test's own handler, so the log keeps the order in which
 * events began even when one sets off another.
 */
#include "tests/windows/win32/test_form_class.h"

namespace win32test {

void TestFormClass::Bind(platform::Form& window, platform::WebBrowser& browser, platform::FormEvents& formEvents,
                         platform::WebBrowserEvents& browserEvents) {
    // The handlers refer to the test's State and not to this object, so State must outlive the
    // form's events.
    State& s = state_;
    s.Window = &window;
    s.Browser = &browser;
    s.Log.push_back(L"Bind");
    // Runs before any handler is installed. A test can still set its own callbacks here or later,
    // since each is looked up when its event fires.
    if (s.OnBind) s.OnBind();
    formEvents.OnCreate = [&s] {
        s.Log.push_back(L"Create");
        if (s.OnCreate) s.OnCreate();
    };
    formEvents.OnCloseQuery = [&s](bool& canClose) {
        s.Log.push_back(L"CloseQuery");
        // canClose is passed on by reference, so the test can refuse; without a callback it keeps
        // the value it came with.
        if (s.OnCloseQuery) s.OnCloseQuery(canClose);
    };
    formEvents.OnResize = [&s] {
        s.Log.push_back(L"Resize");
        if (s.OnResize) s.OnResize();
    };
    formEvents.OnDestroy = [&s] {
        s.Log.push_back(L"Destroy");
        if (s.OnDestroy) s.OnDestroy();
    };
    browserEvents.OnNavigateComplete2 = [&s] {
        s.Log.push_back(L"NavigateComplete2");
        if (s.OnNavigateComplete2) s.OnNavigateComplete2();
    };
    browserEvents.OnWindowClosing = [&s](int16_t isChild, int16_t& cancel) {
        s.Log.push_back(L"WindowClosing");
        if (s.OnWindowClosing) s.OnWindowClosing(isChild, cancel);
    };
}

platform::FormDescription TestFormClass::MainWindowDescription(int clientWidth, int clientHeight) {
    platform::FormDescription d;
    d.Name = L"MainForm";
    d.Left = 40;
    d.Top = 30;
    d.ClientWidth = clientWidth;
    d.ClientHeight = clientHeight;
    d.HorzScrollBarVisible = false;
    d.VertScrollBarVisible = false;
    d.Position = platform::TPosition::poScreenCenter;
    d.ActiveControlIsBrowser = true;
    d.BrowserName = L"WebBrowser";
    d.BrowserWidth = clientWidth;
    d.BrowserHeight = clientHeight;
    return d;
}

RecordingApplication::RecordingApplication() {
    // Set before Initialize, so that an error box during start-up would be recorded too. The
    // callback holds this object's address, so the object must stay where it is.
    App.SetErrorBox([this](const std::wstring& text, const std::wstring& caption) {
        ErrorTexts.push_back(text);
        ErrorCaptions.push_back(caption);
    });
    App.Initialize();
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    // The condition is asked before the clock, so one that is already met gives true even with a
    // timeout of 0.
    while (!done()) {
        if (GetTickCount64() >= end) return false;
        // Waits at most 20 ms, so that a condition that changes without any message is noticed as
        // well.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        // Empties the queue before asking done() again, because the wait above does not wake for
        // messages already seen but left there.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

}  // namespace win32test
