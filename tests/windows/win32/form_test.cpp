/*
 * Drives a real main form through its setters and through window messages, and compares what the
 * form reports with what Windows says about the same window. A test puts its handlers into the
 * state first and then calls Create, which builds the application and the form. The form class
 * writes names such as "Resize" or "CloseQuery" into the state's log, where tests check their
 * order or count them. The end of the program shows as WM_QUIT in the thread's queue, which
 * outlives the application object and is therefore emptied after each test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "launcher/platform/exceptions.h"
#include "launcher/win32/win32_form.h"
#include "launcher/win32/win32_system.h"
#include "tests/windows/win32/test_form_class.h"

namespace {

using platform::TWindowState;
using win32test::RecordingApplication;
using win32test::TestFormClass;

// The client size each form starts with. Setting these same numbers again is how the tests check
// that an unchanged size does nothing.
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 400;

// The outer rectangle, frame included, in screen coordinates.
RECT WindowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}
// A client rectangle starts at 0, 0, so its right and bottom edges are the size.
SIZE ClientSizeOf(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return {r.right, r.bottom};
}
int W(const RECT& r) { return r.right - r.left; }
int H(const RECT& r) { return r.bottom - r.top; }

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.Description = TestFormClass::MainWindowDescription(kClientWidth, kClientHeight);
    }
    // Kept apart from SetUp so that a test can install handlers first, and can build a fresh form
    // for each row of a table once the previous application is reset.
    void Create() {
        r = std::make_unique<RecordingApplication>();
        r->App.CreateForm(std::make_unique<TestFormClass>(state));
        form = r->App.MainForm();
        ASSERT_NE(nullptr, form);
        hwnd = static_cast<HWND>(form->Handle());
    }
    void TearDown() override {
        r.reset();
        MSG msg;
        // Removes what is left in the queue, WM_QUIT included; otherwise the next test would find
        // a quit that it did not cause.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    size_t Count(const wchar_t* entry) const {
        return static_cast<size_t>(std::count(state.Log.begin(), state.Log.end(), std::wstring(entry)));
    }

    TestFormClass::State state;
    std::unique_ptr<RecordingApplication> r;
    win32::Win32Form* form = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(FormTest, StartsWithTheDescriptionAndTheDefaults) {
    Create();
    EXPECT_EQ(kClientWidth, form->ClientWidth());
    EXPECT_EQ(kClientHeight, form->ClientHeight());
    EXPECT_EQ(kClientWidth, ClientSizeOf(hwnd).cx);
    EXPECT_EQ(kClientHeight, ClientSizeOf(hwnd).cy);
    EXPECT_EQ(L"", form->Caption());
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(TFormBorderStyle::bsSizeable, form->BorderStyle());
    EXPECT_EQ(platform::biSystemMenu | platform::biMinimize | platform::biMaximize, form->BorderIcons());
    EXPECT_EQ(TWindowState::wsNormal, form->WindowState());

    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    // The style is masked, because it holds other bits that are of no interest here.
    EXPECT_EQ(static_cast<DWORD>(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_EQ(0u, style & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(r->App.Handle(), GetWindow(hwnd, GW_OWNER)) << "owned by the application window";
    EXPECT_EQ(0u, GetClassLongPtrW(hwnd, GCLP_HICON)) << "the class has no icon of its own";
    // The system's icons are shared and LoadIconW returns the same handle each time, so handles
    // can be compared.
    EXPECT_EQ(LoadIconW(nullptr, IDI_APPLICATION),
              reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0)));
}

TEST_F(FormTest, NoResizeBeforeBindAndCreateRunsAfterIt) {
    // The window pointer is usable here because Bind has run. 640 + 20 = 660 differs from the
    // starting width, so this is a real change of size.
    state.OnCreate = [&] { state.Window->SetClientWidth(kClientWidth + 20); };
    Create();
    ASSERT_GE(state.Log.size(), 3u);
    EXPECT_EQ(L"Bind", state.Log[0]);
    EXPECT_EQ(L"Create", state.Log[1]);
    EXPECT_EQ(L"Resize", state.Log[2]) << "a size change inside OnCreate raises it";
    EXPECT_EQ(r->App.MainForm(), form);
}

TEST_F(FormTest, ClientSizeSettersMoveTheOuterSizeByTheFrame) {
    Create();
    const RECT before = WindowRectOf(hwnd);
    const struct {
        int width, height;
    } cases[] = {{980, 640}, {500, 300}, {kClientWidth, kClientHeight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Taken anew in each round for the growth, while `before` pins the corner for all rounds.
        // Going from 640 to 980 wide must add exactly 340 to the outer width, whatever the frame
        // measures.
        const RECT start = WindowRectOf(hwnd);
        const SIZE startClient = ClientSizeOf(hwnd);
        form->SetClientWidth(c.width);
        form->SetClientHeight(c.height);
        const RECT now = WindowRectOf(hwnd);
        EXPECT_EQ(c.width, ClientSizeOf(hwnd).cx);
        EXPECT_EQ(c.height, ClientSizeOf(hwnd).cy);
        EXPECT_EQ(W(start) + c.width - startClient.cx, W(now));
        EXPECT_EQ(H(start) + c.height - startClient.cy, H(now));
        EXPECT_EQ(before.left, now.left);
        EXPECT_EQ(before.top, now.top);
    }
}

TEST_F(FormTest, SameClientSizeRaisesNoResize) {
    Create();
    // Counted first, so that resizes from the creation do not matter.
    const size_t resizes = Count(L"Resize");
    form->SetClientWidth(kClientWidth);
    form->SetClientHeight(kClientHeight);
    EXPECT_EQ(resizes, Count(L"Resize"));
}

TEST_F(FormTest, BorderStyleChangesInPlaceKeepingPositionAndOuterSize) {
    const struct {
        TFormBorderStyle style;
        DWORD styleBits;
        DWORD exStyleBits;
    } cases[] = {
        {TFormBorderStyle::bsNone, WS_POPUP, 0},
        {TFormBorderStyle::bsSingle, WS_CAPTION | WS_BORDER, 0},
        {TFormBorderStyle::bsDialog, WS_CAPTION, WS_EX_DLGMODALFRAME},
        {TFormBorderStyle::bsToolWindow, WS_CAPTION | WS_BORDER, WS_EX_TOOLWINDOW},
        {TFormBorderStyle::bsSizeToolWin, WS_CAPTION | WS_THICKFRAME, WS_EX_TOOLWINDOW},
        {TFormBorderStyle::bsSizeable, WS_CAPTION | WS_THICKFRAME, 0},
    };
    for (const auto& c : cases) {
        // A fresh form per row, so that each style is reached from the starting style bsSizeable
        // and not from the row before.
        Create();
        const RECT before = WindowRectOf(hwnd);
        const size_t resizes = Count(L"Resize");
        form->SetBorderStyle(c.style);
        const RECT after = WindowRectOf(hwnd);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
        const int which = static_cast<int>(c.style);
        EXPECT_TRUE(EqualRect(&before, &after)) << which;
        // Only the bits listed must be present. Since this cannot show a sizing frame left over
        // from before, the fixed styles get their own check below.
        EXPECT_EQ(c.styleBits, style & c.styleBits) << which;
        EXPECT_EQ(c.exStyleBits, exStyle & c.exStyleBits) << which;
        if (c.style != TFormBorderStyle::bsSizeToolWin && c.style != TFormBorderStyle::bsSizeable) {
            EXPECT_EQ(0u, style & WS_THICKFRAME) << which;
        }

        // The client area is what the new frame leaves of the same outer size.
        RECT frame{0, 0, 0, 0};
        // Adjusting an empty rectangle leaves the frame alone. With edges at -8 and 8 its width is
        // 16, and an outer width of 656 leaves a client width of 640.
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
        EXPECT_EQ(W(after) - W(frame), ClientSizeOf(hwnd).cx) << which;
        EXPECT_EQ(H(after) - H(frame), ClientSizeOf(hwnd).cy) << which;
        EXPECT_EQ(W(after) - W(frame), form->ClientWidth()) << which;
        if (c.style == TFormBorderStyle::bsSizeable) {
            EXPECT_EQ(resizes, Count(L"Resize")) << "the same style changes nothing";
        } else {
            // The outer size stays, but a different frame changes the client area, and that alone
            // must raise Resize.
            EXPECT_GT(Count(L"Resize"), resizes) << which;
        }
        r.reset();
        // Cleared after the reset, because destroying the form adds to the log as well.
        state.Log.clear();
    }
}

TEST_F(FormTest, BorderIconsChangeInPlace) {
    Create();
    const RECT before = WindowRectOf(hwnd);
    form->SetBorderIcons(platform::biSystemMenu);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    EXPECT_EQ(static_cast<DWORD>(WS_SYSMENU), style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const RECT after = WindowRectOf(hwnd);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(platform::biSystemMenu, form->BorderIcons());
}

TEST_F(FormTest, ConstraintsHoldTheOuterSize) {
    Create();
    const int width = form->Width();
    const int height = form->Height();
    // Maximum and minimum both equal the current outer size, which leaves no room to resize in
    // either direction.
    form->SetMaxWidth(width);
    form->SetMinWidth(width);
    form->SetMaxHeight(height);
    form->SetMinHeight(height);

    MINMAXINFO info{};
    // Large starting values, so that a field the form does not fill in shows up as 4000.
    info.ptMaxSize = {4000, 4000};
    info.ptMaxTrackSize = {4000, 4000};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(width, info.ptMinTrackSize.x);
    EXPECT_EQ(width, info.ptMaxTrackSize.x);
    EXPECT_EQ(height, info.ptMinTrackSize.y);
    EXPECT_EQ(height, info.ptMaxTrackSize.y);
    EXPECT_EQ(width, info.ptMaxSize.x);

    // The wish for 100 more meets the maximum and the wish for 100 less meets the minimum. The
    // outer size holds, and so the client width is still 640.
    form->SetClientWidth(form->ClientWidth() + 100);
    form->SetClientHeight(form->ClientHeight() - 100);
    EXPECT_EQ(width, form->Width());
    EXPECT_EQ(height, form->Height());
    EXPECT_EQ(kClientWidth, form->ClientWidth());
}

TEST_F(FormTest, ConstraintsBelowTheCurrentSizeShrinkIt) {
    Create();
    const int width = form->Width();
    // The new maximum acts at once and does not wait for the next change of size.
    form->SetMaxWidth(width - 50);
    EXPECT_EQ(width - 50, form->Width());
}

// Counts WM_SETTEXT sent to one window.
HWND g_watched = nullptr;
int g_setTextCount = 0;
// This kind of hook sees a sent message before the window procedure does. The code is tested
// first, as lParam points to a CWPSTRUCT only for HC_ACTION, and the call is passed on so that
// other hooks still get it.
LRESULT CALLBACK CountSetText(int code, WPARAM wParam, LPARAM lParam) {
    const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && msg->hwnd == g_watched && msg->message == WM_SETTEXT) ++g_setTextCount;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(FormTest, CaptionIsWrittenOnlyWhenItDiffers) {
    Create();
    g_watched = hwnd;
    g_setTextCount = 0;
    // Limited to this thread, which is why no module handle is needed.
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountSetText, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);
    form->SetCaption(L"Lesson 1");
    form->SetCaption(L"Lesson 1");
    form->SetCaption(L"Le\u00e7on \U0001F4D8");
    form->SetCaption(L"Le\u00e7on \U0001F4D8");
    form->SetCaption(L"");
    UnhookWindowsHookEx(hook);
    // Five calls but three changes: the first text, the second text and the empty one. Each repeat
    // must send nothing.
    EXPECT_EQ(3, g_setTextCount);
    EXPECT_EQ(L"", form->Caption());
    form->SetCaption(L"Le\u00e7on \U0001F4D8");
    EXPECT_EQ(L"Le\u00e7on \U0001F4D8", form->Caption());
}

TEST_F(FormTest, WindowStateIsRecordedWhileHiddenAndAppliedAtFirstShow) {
    Create();
    // Maximising through Windows would also show the window, so a hidden form may only remember
    // the state.
    form->SetWindowState(TWindowState::wsMaximized);
    EXPECT_FALSE(IsZoomed(hwnd));
    EXPECT_EQ(TWindowState::wsMaximized, form->WindowState());
    form->Show();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsZoomed(hwnd));
    EXPECT_EQ(TWindowState::wsMaximized, form->WindowState());
    // Maximising changes the size without a setter, and the form's own value has to follow.
    EXPECT_EQ(form->ClientWidth(), ClientSizeOf(hwnd).cx);
}

TEST_F(FormTest, FirstShowCentresOnTheScreenWithTheSizeItHasThen) {
    Create();
    // Resized after creation, so that centring with the original 640x400 would be noticed. On a
    // screen 1920 wide, a window of 816 belongs at (1920 - 816) / 2 = 552.
    form->SetClientWidth(800);
    form->SetClientHeight(500);
    form->Show();
    const RECT rect = WindowRectOf(hwnd);
    EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - W(rect)) / 2, rect.left);
    EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - H(rect)) / 2, rect.top);
    // Never again.
    form->Hide();
    // Moved by hand to a place that a second centring would not leave alone.
    SetWindowPos(hwnd, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    form->Show();
    EXPECT_EQ(10, WindowRectOf(hwnd).left);
}

// The application window owns the form and carries the task bar button, so it has to follow the
// form's visibility, on a second show as well.
TEST_F(FormTest, HidingTheLastFormHidesTheApplicationWindow) {
    Create();
    form->Show();
    EXPECT_TRUE(IsWindowVisible(r->App.Handle()));
    form->Hide();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(r->App.Handle())) << "no task bar button";
    form->Show();
    EXPECT_TRUE(IsWindowVisible(r->App.Handle()));
}

TEST_F(FormTest, HidingWhileMinimisedStillRemovesTheTaskBarButton) {
    Create();
    form->Show();
    form->SetWindowState(platform::TWindowState::wsMinimized);
    // Windows hides the owned form when its owner is minimised (Wine does not).
    ShowWindow(static_cast<HWND>(form->Handle()), SW_HIDE);
    // The form must keep its own record of being shown, because IsWindowVisible already says no at
    // this point.
    EXPECT_TRUE(form->Visible()) << "still shown as far as the program goes";
    EXPECT_EQ(platform::TWindowState::wsMinimized, form->WindowState());
    // Has to do its work although the form's window is hidden already; a shortcut based on the
    // window's state would leave the button behind.
    form->Hide();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(r->App.Handle())) << "no task bar button";
}

TEST_F(FormTest, ActivationGivesTheFocusToTheBrowserControl) {
    Create();
    const HWND control = static_cast<HWND>(state.Browser->Handle());
    form->Show();
    // Activation moves away first, so that the next call really activates the form and does not
    // find it active already.
    SetActiveWindow(r->App.Handle());
    SetActiveWindow(hwnd);
    const HWND focus = GetFocus();
    // The control may put the focus on an inner window of its own, so a descendant counts too.
    EXPECT_TRUE(focus == control || IsChild(control, focus)) << "focus on " << focus;
    SetFocus(r->App.Handle());
    EXPECT_NE(r->App.Handle(), GetFocus()) << "the application window passes the focus on";
}

// Filters for WM_QUIT and leaves other messages queued. It removes what it finds, so a later call
// reports only a new quit.
bool QuitIsQueued() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TEST_F(FormTest, CloseAsksTheQueryAndOnYesEndsTheApplication) {
    bool answer = false;
    // Reads `answer` by reference, which lets the test change the reply between two closes of the
    // same form.
    state.OnCloseQuery = [&](bool& canClose) {
        EXPECT_TRUE(canClose) << "preset true";
        canClose = answer;
    };
    Create();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(1u, Count(L"CloseQuery"));
    EXPECT_FALSE(QuitIsQueued());
    EXPECT_TRUE(IsWindow(hwnd)) << "never destroyed by a close";

    answer = true;
    SendMessageW(r->App.Handle(), WM_CLOSE, 0, 0);  // the task bar button's close
    // The application window's close takes the same way through the query, hence the second entry.
    EXPECT_EQ(2u, Count(L"CloseQuery"));
    EXPECT_TRUE(QuitIsQueued());
    EXPECT_TRUE(IsWindow(hwnd));
}

// Client sizes are taken as configured, however far out; the system bounds the window.
TEST_F(FormTest, ExtremeClientSizesStillGiveAWindowThatCloses) {
    // The largest int plus a frame no longer fits into an int. If the sum wrapped to a negative
    // number, the window would shrink and the "larger than before" check below would fail.
    constexpr int kLargest = std::numeric_limits<int>::max();
    constexpr int kSmallest = std::numeric_limits<int>::min();
    const struct {
        const char* name;
        bool setWidth, setHeight;
        int value;
    } cases[] = {
        {"width largest", true, false, kLargest},    {"width smallest", true, false, kSmallest},
        {"width zero", true, false, 0},              {"height largest", false, true, kLargest},
        {"height smallest", false, true, kSmallest}, {"height zero", false, true, 0},
        {"both largest", true, true, kLargest},      {"both smallest", true, true, kSmallest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Create();
        const RECT before = WindowRectOf(hwnd);
        if (c.setWidth) form->SetClientWidth(c.value);
        if (c.setHeight) form->SetClientHeight(c.value);
        ASSERT_TRUE(IsWindow(hwnd));
        const RECT now = WindowRectOf(hwnd);
        EXPECT_EQ(before.left, now.left);
        EXPECT_EQ(before.top, now.top);
        // Towards the value asked for, as far as the system lets it; the other side stays.
        const auto moved = [&](const char* side, bool set, int old, int size) {
            if (!set) {
                EXPECT_EQ(old, size) << side;
            } else if (c.value > 0) {
                EXPECT_GT(size, old) << side;
            } else {
                EXPECT_LT(size, old) << side;
                EXPECT_GE(size, 0) << side;
            }
        };
        moved("width", c.setWidth, W(before), W(now));
        moved("height", c.setHeight, H(before), H(now));
        // The form has to report the size it really got, not the one it was asked for.
        EXPECT_EQ(ClientSizeOf(hwnd).cx, form->ClientWidth());
        EXPECT_EQ(ClientSizeOf(hwnd).cy, form->ClientHeight());
        EXPECT_EQ(W(now), form->Width());
        EXPECT_EQ(H(now), form->Height());

        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        EXPECT_EQ(1u, Count(L"CloseQuery"));
        EXPECT_TRUE(QuitIsQueued());
        r.reset();
        // The handle's value is still in the variable, so it can be asked whether the window is
        // gone.
        EXPECT_FALSE(IsWindow(hwnd));
        // Each round expects exactly one CloseQuery, so the count has to start from nothing.
        state.Log.clear();
    }
}

TEST_F(FormTest, QueryEndSessionIsTheCloseQueryAlone) {
    bool answer = true;
    state.OnCloseQuery = [&](bool& canClose) { canClose = answer; };
    Create();
    // The reply is 1 to allow the end of the session and 0 to refuse it. Neither quits, because
    // WM_ENDSESSION brings the actual decision later.
    EXPECT_EQ(1, SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0));
    answer = false;
    EXPECT_EQ(0, SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0));
    EXPECT_FALSE(QuitIsQueued());
}

TEST_F(FormTest, ASessionEndCalledOffAfterAYesEndsTheOrdinaryWay) {
    bool answer = false;
    state.OnCloseQuery = [&](bool& canClose) { canClose = answer; };
    Create();
    SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0);
    // FALSE means that the session is not ending after all. What follows depends on the answer
    // given just before, so the form's earlier yes or no has to be remembered.
    SendMessageW(r->App.Handle(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(QuitIsQueued()) << "after a no, the program simply goes on";

    answer = true;
    SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0);
    SendMessageW(r->App.Handle(), WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(QuitIsQueued()) << "after a yes the window is hidden for good: end";
}

TEST_F(FormTest, EndSessionEndsAtOnceAfterDestroyingTheForms) {
    Create();
    int exits = 0;
    // Replaces the exit with a counter, so that the test process survives and can look at the
    // result.
    r->App.SetSessionEndExit([&] { ++exits; });
    SendMessageW(r->App.Handle(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(0, exits);
    EXPECT_EQ(0u, Count(L"Destroy"));
    // Windows may end the process once this message has been answered, so the forms have to be
    // destroyed before the call returns.
    SendMessageW(r->App.Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(1, exits);
    EXPECT_EQ(1u, Count(L"Destroy"));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(QuitIsQueued());
}

TEST_F(FormTest, ExceptionInAWindowsHandlerIsShownAndGoesNoFurther) {
    // An exception must not travel through a window procedure into Windows. It is caught and
    // shown, and the query then counts as a no.
    state.OnCloseQuery = [](bool&) { throw platform::EOleSysError(L"Navigation refused", E_FAIL); };
    Create();
    EXPECT_EQ(0, SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0));
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    // One text for each of the two messages, with a full stop added because "refused" ends in a
    // letter.
    EXPECT_EQ((std::vector<std::wstring>{L"Navigation refused.", L"Navigation refused."}), r->ErrorTexts);
    EXPECT_FALSE(QuitIsQueued());
}

TEST_F(FormTest, ExceptionInOnCreateIsShownAndCreationGoesOn) {
    // A standard exception instead of one of the platform's, to show that both kinds are displayed
    // in the same way.
    state.OnCreate = [] { throw std::runtime_error("Navigation failed"); };
    Create();
    EXPECT_EQ(std::vector<std::wstring>{L"Navigation failed."}, r->ErrorTexts);
    EXPECT_EQ(std::vector<std::wstring>{r->App.Title()}, r->ErrorCaptions);
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(FormTest, ExceptionWhileBuildingPassesOnAndLeavesNoForm) {
    // Thrown while the form is still being bound. Unlike one from OnCreate, this exception goes to
    // the caller and the half-built form is taken down.
    state.OnBind = [] { throw platform::EOleSysError(L"Class not registered", REGDB_E_CLASSNOTREG); };
    RecordingApplication app;
    EXPECT_THROW(app.App.CreateForm(std::make_unique<TestFormClass>(state)), platform::EOleSysError);
    EXPECT_EQ(nullptr, app.App.MainForm());
    // Searches the top-level windows by class name, so a window left behind would be found
    // although no pointer to it remains.
    EXPECT_EQ(nullptr, FindWindowW(L"CourseLauncherForm", nullptr));
}

TEST_F(FormTest, OnDestroyRunsFirstWhileTheControlExists) {
    bool controlAlive = false;
    // Asked inside the handler, since after the reset the control's window is gone in any case.
    state.OnDestroy = [&] { controlAlive = IsWindow(static_cast<HWND>(state.Browser->Handle())) != FALSE; };
    Create();
    r.reset();
    EXPECT_TRUE(controlAlive);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(FormTest, IconFallsBackToTheApplicationsThenTheSystems) {
    Create();
    win32::Win32System system;
    const platform::Icon file = system.LoadIconFile(LAUNCHER_TEST_ICON_FILE, 16, 16);
    ASSERT_TRUE(file) << "the test icon file loads";
    const HICON fileHandle = static_cast<HICON>(file->Handle());
    auto shown = [&](WPARAM which) { return reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, which, 0)); };
    auto appShown = [&] { return reinterpret_cast<HICON>(SendMessageW(r->App.Handle(), WM_GETICON, ICON_BIG, 0)); };

    // The form has no icon yet, so its window must already answer with this one.
    r->App.SetIcon(file);
    EXPECT_EQ(fileHandle, shown(ICON_BIG)) << "no icon of its own: the application's";
    EXPECT_EQ(fileHandle, appShown());
    form->SetIcon(file);
    EXPECT_EQ(fileHandle, shown(ICON_SMALL));
    EXPECT_EQ(fileHandle, shown(ICON_BIG));

    // Clearing steps back one level at a time: first the application's icon shows again, and once
    // that is cleared too, the system's.
    form->SetIcon(nullptr);
    EXPECT_EQ(fileHandle, shown(ICON_BIG));
    r->App.SetIcon(nullptr);
    EXPECT_EQ(LoadIconW(nullptr, IDI_APPLICATION), shown(ICON_BIG));
    EXPECT_EQ(LoadIconW(nullptr, IDI_APPLICATION), appShown());
}

TEST_F(FormTest, FileIconIsDestroyedWhenTheLastHolderLetsGo) {
    Create();
    win32::Win32System system;
    platform::Icon file = system.LoadIconFile(LAUNCHER_TEST_ICON_FILE, 16, 16);
    ASSERT_TRUE(file);
    const HICON handle = static_cast<HICON>(file->Handle());
    r->App.SetIcon(file);
    form->SetIcon(file);
    // Gives up the test's own share, so that only the form and the application still hold the
    // icon.
    file.reset();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(handle, &info)) << "still held by the windows";
    // GetIconInfo creates new bitmaps that belong to the caller.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    form->SetIcon(nullptr);
    r->App.SetIcon(nullptr);
    // The call fails for a destroyed icon, which is how the test sees that the last holder has let
    // go.
    EXPECT_FALSE(GetIconInfo(handle, &info));

    // A missing file gives an empty icon and no exception.
    EXPECT_FALSE(system.LoadIconFile(L"Z:\\no\\such\\file.ico", 16, 16));
}

TEST_F(FormTest, StartupShowCommandsOfTheProcess) {
    const struct {
        int command;
        bool maximised;
        bool minimised;
    } cases[] = {
        {SW_SHOWDEFAULT, false, false},
        {SW_SHOWNORMAL, false, false},
        {SW_SHOWMAXIMIZED, true, false},
        {SW_SHOWMINNOACTIVE, false, true},
    };
    for (const auto& c : cases) {
        Create();
        // Set between creation and Run, because the first show happens inside Run.
        r->App.SetStartupShowCommand(c.command);
        bool zoomed = false, iconic = false, visible = false, active = false;
        // Makes sure that the loop has a message to fetch, so that the handler below runs once the
        // form has been shown.
        PostMessageW(hwnd, WM_NULL, 0, 0);
        r->App.SetOnMessage([&](platform::TMsg&, bool&) {
            zoomed = IsZoomed(hwnd) != FALSE;
            // Asked of the application window, since that is the one minimised on behalf of the
            // form it owns.
            iconic = IsIconic(r->App.Handle()) != FALSE;
            visible = IsWindowVisible(r->App.Handle()) != FALSE;
            active = GetActiveWindow() == hwnd;
            // Ends Run, which would otherwise go on waiting for messages.
            r->App.Terminate();
        });
        r->App.Run();
        EXPECT_EQ(c.maximised, zoomed) << c.command;
        EXPECT_EQ(c.minimised, iconic) << c.command;
        EXPECT_TRUE(visible) << c.command;
        if (c.minimised) {
            EXPECT_FALSE(active) << "started minimised without taking the focus";
        }
        r.reset();
    }
}

}  // namespace
