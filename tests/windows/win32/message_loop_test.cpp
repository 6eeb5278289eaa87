/*
 * Tests how the application's message loop takes messages off the thread's queue, offers them to
 * the OnMessage hook and dispatches to the window what the hook did not mark as handled. The tests
 * run on one thread, so messages are posted or a timer is set first, and Run or ProcessMessages
 * then works through them. The queue belongs to the thread and outlives a single test, which is
 * why the fixture empties it on both sides. Results are read from what the hook collected and from
 * what RecordingWindow saw.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "launcher/platform/exceptions.h"
#include "tests/windows/win32/test_form_class.h"

namespace {

using win32test::RecordingApplication;

// The three messages lie at or above WM_APP, the bound from which RecordingWindow records; a test
// message below it would never show up in Dispatched.
constexpr UINT kHandledMessage = WM_APP + 1;
constexpr UINT kPlainMessage = WM_APP + 2;
constexpr UINT kThrowingMessage = WM_APP + 3;
constexpr UINT kIdleTimerMs = 400;
constexpr UINT kIdleCpuShare = 10;  // at most a tenth of the idle time on the CPU

// A plain window of the test's own that records what is dispatched to it.
class RecordingWindow {
public:
    // The class name can be registered once per process, so from the second window on
    // RegisterClassW fails and the first registration, with the same Proc, serves again.
    RecordingWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"LoopTestWindow";
        RegisterClassW(&wc);
        hwnd_ = CreateWindowExW(0, L"LoopTestWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                wc.hInstance, nullptr);
        // Stored only after creation, so the messages sent during CreateWindowExW find a null
        // pointer and go unrecorded. The window keeps this object's address, so the object must
        // not be copied or moved.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // Has to run on the thread that created the window. Proc is still called during the
    // destruction, while Dispatched still exists.
    ~RecordingWindow() { DestroyWindow(hwnd_); }
    HWND Handle() const { return hwnd_; }
    std::vector<UINT> Dispatched;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // The bound keeps out system messages such as WM_DESTROY, so that tests can compare
        // Dispatched with an exact list.
        if (self && message >= WM_APP) self->Dispatched.push_back(message);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    HWND hwnd_;
};

// Removes messages without dispatching them. PeekMessageW also returns WM_QUIT, so a quit left by
// one test cannot end the next test's Run.
void DrainQueue() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override { DrainQueue(); }
    void TearDown() override { DrainQueue(); }
};

TEST_F(MessageLoopTest, QuitNeverReachesTheHookAndEndsRun) {
    RecordingApplication r;
    std::vector<UINT> hooked;
    r.App.SetOnMessage([&](platform::TMsg& msg, bool&) { hooked.push_back(msg.message); });
    RecordingWindow w;
    PostMessageW(w.Handle(), kPlainMessage, 0, 0);
    // The end is requested before Run starts, yet the message posted earlier must still be hooked
    // and dispatched. A WM_QUIT offered to the hook would appear as a second entry in hooked.
    r.App.Terminate();
    r.App.Run();
    EXPECT_TRUE(r.App.Terminated());
    EXPECT_EQ(std::vector<UINT>{kPlainMessage}, hooked);
    EXPECT_EQ(std::vector<UINT>{kPlainMessage}, w.Dispatched);
}

TEST_F(MessageLoopTest, HookSeesHandledFalseAndHandledMessagesAreNotDispatched) {
    RecordingApplication r;
    RecordingWindow w;
    bool presetAlwaysFalse = true;
    r.App.SetOnMessage([&](platform::TMsg& msg, bool& handled) {
        // One preset of true makes this false for the rest of the test.
        presetAlwaysFalse = presetAlwaysFalse && !handled;
        EXPECT_EQ(w.Handle(), msg.hwnd);
        handled = msg.message == kHandledMessage;
    });
    // The handled message goes first on purpose: if the loop kept the flag from one message to the
    // next, the plain message would arrive with handled already true.
    PostMessageW(w.Handle(), kHandledMessage, 0, 0);
    PostMessageW(w.Handle(), kPlainMessage, 0, 0);
    r.App.Terminate();
    r.App.Run();
    EXPECT_TRUE(presetAlwaysFalse);
    EXPECT_EQ(std::vector<UINT>{kPlainMessage}, w.Dispatched);
}

// Thread times in milliseconds, user and kernel together.
ULONGLONG ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        // A FILETIME counts units of 100 ns, so 4,000,000 units / 10000 = 400 ms. The cast must
        // come before the shift, as a 32-bit value cannot be shifted by 32.
        return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000;
    };
    return ms(kernel) + ms(user);
}

TEST_F(MessageLoopTest, RunBlocksWhileIdle) {
    RecordingApplication r;
    int messages = 0;
    r.App.SetOnMessage([&](platform::TMsg& msg, bool& handled) {
        ++messages;
        if (msg.message == WM_TIMER) {
            handled = true;
            r.App.Terminate();
        }
    });
    // Without a window the timer gets a new id, which KillTimer needs, and WM_TIMER arrives with a
    // null window handle. It is what wakes the loop and lets the hook end Run.
    const UINT_PTR timer = SetTimer(nullptr, 0, kIdleTimerMs, nullptr);
    const ULONGLONG cpuBefore = ThreadCpuMs();
    const ULONGLONG wallBefore = GetTickCount64();
    r.App.Run();
    const ULONGLONG cpu = ThreadCpuMs() - cpuBefore;
    const ULONGLONG wall = GetTickCount64() - wallBefore;
    KillTimer(nullptr, timer);
    // The 50 ms allow for the coarse tick count: a run measured at 350 ms still passes. Adding
    // them to wall avoids a subtraction that could wrap.
    EXPECT_GE(wall + 50, kIdleTimerMs);
    EXPECT_LE(messages, 5) << "the loop took messages that were not there";
    std::printf("[ info ] idle run: %llu ms wall, %llu ms CPU, %d messages\n", wall, cpu, messages);
    // Measured here: a blocking loop uses no CPU at all; one that polls uses about a
    // quarter of the time (the rest goes to the Wine server it keeps asking).
    EXPECT_LT(cpu, kIdleTimerMs / kIdleCpuShare) << "the loop spun while idle";
}

TEST_F(MessageLoopTest, ProcessMessagesReturnsAtOnceOnAnEmptyQueue) {
    RecordingApplication r;
    const ULONGLONG before = GetTickCount64();
    r.App.ProcessMessages();
    EXPECT_LT(GetTickCount64() - before, 50u);
    EXPECT_FALSE(r.App.Terminated());
}

TEST_F(MessageLoopTest, ProcessMessagesTakesQuitAndGoesOn) {
    RecordingApplication r;
    RecordingWindow w;
    std::vector<UINT> hooked;
    r.App.SetOnMessage([&](platform::TMsg& msg, bool&) { hooked.push_back(msg.message); });
    PostMessageW(w.Handle(), kPlainMessage, 0, 0);
    // Posted as an ordinary message, WM_QUIT keeps its place between the other two.
    // PostQuitMessage would have it reported only once no posted messages are left, and the test
    // could not show that messages behind it are still taken.
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
    PostMessageW(w.Handle(), kHandledMessage, 0, 0);
    r.App.ProcessMessages();
    EXPECT_TRUE(r.App.Terminated());
    EXPECT_EQ((std::vector<UINT>{kPlainMessage, kHandledMessage}), hooked);
    EXPECT_EQ((std::vector<UINT>{kPlainMessage, kHandledMessage}), w.Dispatched);
}

TEST_F(MessageLoopTest, HookExceptionLeavesProcessMessagesWithTheRestQueued) {
    RecordingApplication r;
    RecordingWindow w;
    r.App.SetOnMessage([&](platform::TMsg& msg, bool&) {
        if (msg.message == kThrowingMessage) throw platform::EOleSysError(L"Busy failed", E_FAIL);
    });
    PostMessageW(w.Handle(), kThrowingMessage, 0, 0);
    PostMessageW(w.Handle(), kPlainMessage, 0, 0);
    // The throwing message has already left the queue when the exception passes through, so the
    // second call starts with the plain one.
    EXPECT_THROW(r.App.ProcessMessages(), platform::EOleSysError);
    EXPECT_TRUE(w.Dispatched.empty());
    r.App.ProcessMessages();
    EXPECT_EQ(std::vector<UINT>{kPlainMessage}, w.Dispatched);
}

TEST_F(MessageLoopTest, HookExceptionInRunIsShownAndTheLoopGoesOn) {
    RecordingApplication r;
    RecordingWindow w;
    r.App.SetTitle(L"Safety course");
    r.App.SetOnMessage([&](platform::TMsg& msg, bool&) {
        if (msg.message == kThrowingMessage) throw platform::EOleSysError(L"Busy failed", E_FAIL);
    });
    PostMessageW(w.Handle(), kThrowingMessage, 0, 0);
    PostMessageW(w.Handle(), kPlainMessage, 0, 0);
    r.App.Terminate();
    r.App.Run();
    // The text shown ends in a full stop that the thrown message does not have.
    EXPECT_EQ(std::vector<std::wstring>{L"Busy failed."}, r.ErrorTexts);
    EXPECT_EQ(std::vector<std::wstring>{L"Safety course"}, r.ErrorCaptions);
    EXPECT_EQ(std::vector<UINT>{kPlainMessage}, w.Dispatched);
}

TEST_F(MessageLoopTest, TitleIsTheApplicationWindowsText) {
    RecordingApplication r;
    wchar_t text[64] = {};
    GetWindowTextW(r.App.Handle(), text, 64);
    EXPECT_EQ(r.App.Title(), text);
    EXPECT_EQ(win32::Win32Application::DefaultTitle(r.App.ExeName()), r.App.Title());
    // This character lies outside the 16-bit range and takes two wchar_t units, so the test also
    // shows that a surrogate pair survives.
    r.App.SetTitle(L"\U0001F4D8 Course");
    GetWindowTextW(r.App.Handle(), text, 64);
    EXPECT_STREQ(L"\U0001F4D8 Course", text);
}

}  // namespace
