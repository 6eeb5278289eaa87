/*
 * Runs a top-level window that hosts one browser control, from creation through showing and sizing
 * to teardown. The constructor makes the window from the description, puts the control in it and
 * lets the form class bind its handlers; after that, HandleWindowMessage routes closing, focus and
 * minimising into the methods below. Size setters go through SetOuterSize, where the limits are
 * applied, and border changes go through ApplyFrame. The form keeps its own visible and
 * window-state marks, because a state can be set while the window is hidden and takes effect when
 * it is shown. The main form passes minimising and closing on to the application.
 */
#include "launcher/win32/win32_form.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "launcher/win32/form_frame.h"
#include "launcher/win32/icon_image.h"
#include "launcher/win32/win32_application.h"
#include "launcher/win32/win32_web_browser.h"

namespace win32 {

namespace {

constexpr DWORD kOwnStyles = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
// Changed style bits do not redraw or remeasure the frame by themselves; SWP_FRAMECHANGED makes
// the system work it out again.
constexpr UINT kFrameOnly = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                            SWP_NOOWNERZORDER;
constexpr WPARAM kSystemCommandMask = 0xFFF0;  // the low four bits are the system's own
constexpr int kHalf = 2;

int RectWidth(const RECT& r) { return r.right - r.left; }
int RectHeight(const RECT& r) { return r.bottom - r.top; }

// The outer extent for a client extent taken as configured, however far out: worked
// out in 64 bits and kept to what SetWindowPos takes; the system applies its own limits.
int OuterExtent(int outer, int client, int value) {
    // An outer width of 816 around a client width of 800, asked for 1000, gives 816 - 800 + 1000 =
    // 1016. Widening the first operand is enough to carry the whole sum in 64 bits.
    const int64_t extent = int64_t{outer} - client + value;
    return static_cast<int>(std::clamp<int64_t>(extent, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}

}  // namespace

Win32Form::Win32Form(Win32Application& app, std::unique_ptr<platform::FormClass> formClass)
    : app_(app), class_(std::move(formClass)), description_(class_->Description()) {
    const FrameStyles frame = FrameStylesFor(borderStyle_, borderIcons_);
    RECT outer{0, 0, description_.ClientWidth, description_.ClientHeight};
    // Turns the client rectangle into the outer one. Left and top go negative: a border of 8 on
    // each side makes 0..800 into -8..808, so the width has to be taken as a difference, 816, and
    // not as the right edge.
    AdjustWindowRectEx(&outer, frame.Style, FALSE, frame.ExStyle);
    // No scroll bars: the client area never shrinks for one.
    window_ = app_.FormWindowClass().Create(*this, frame.ExStyle, std::wstring(), frame.Style | kOwnStyles,
                                            description_.Left, description_.Top, RectWidth(outer),
                                            RectHeight(outer), app_.Handle());
    // Measures the real window: if its frame differs from the one worked out above, the outer size
    // is corrected; otherwise both calls return without effect.
    SetClientWidth(description_.ClientWidth);
    SetClientHeight(description_.ClientHeight);
    RefreshIcon();

    const RECT bounds{description_.BrowserLeft, description_.BrowserTop,
                      description_.BrowserLeft + description_.BrowserWidth,
                      description_.BrowserTop + description_.BrowserHeight};
    // The control must exist before Bind, which takes a reference to it. The reporter refers to
    // the application, which therefore has to outlive the control.
    browser_ = std::make_unique<Win32WebBrowser>(
        window_.Get(), bounds, browserEvents_, [&app](std::exception_ptr e) { app.HandleException(e); });
    class_->Bind(*this, *browser_, events_, browserEvents_);
    // Until here WM_SIZE raises no OnResize, so the sizing done above never reaches a handler of a
    // half-built form.
    loading_ = false;
}

Win32Form::~Win32Form() {
    if (events_.OnDestroy) {
        // An exception that left a destructor would end the process, so it is handed to the
        // application and the teardown goes on.
        try {
            events_.OnDestroy();
        } catch (...) {
            app_.HandleException(std::current_exception());
        }
    }
    // Set only after OnDestroy, whose handler may still use the form normally. From here on,
    // messages sent during the teardown neither raise OnResize nor move the focus to the control.
    destroying_ = true;
    browser_.reset();
    window_.Reset();
}

void Win32Form::DoCreate() {
    if (!events_.OnCreate) return;
    try {
        events_.OnCreate();
    } catch (...) {
        app_.HandleException(std::current_exception());
    }
}

bool Win32Form::CloseQuery() {
    // With no handler bound the answer is yes. An exception from the handler passes to the caller,
    // so Close then neither hides the form nor terminates the application.
    bool canClose = true;
    if (events_.OnCloseQuery) events_.OnCloseQuery(canClose);
    return canClose;
}

void Win32Form::ReportException(std::exception_ptr error) noexcept { app_.HandleException(error); }

bool Win32Form::IsMainForm() const noexcept { return app_.MainForm() == this; }

RECT Win32Form::OuterRect() const {
    // A minimised window reports the rectangle it is restored to.
    if (IsIconic(window_.Get())) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(window_.Get(), &placement);
        // This rectangle may count from the work area instead of the screen, so callers should
        // take only its width and height, as those here do.
        return placement.rcNormalPosition;
    }
    RECT r{};
    GetWindowRect(window_.Get(), &r);
    return r;
}

SIZE Win32Form::ClientSize() const {
    if (IsIconic(window_.Get())) {
        // The client area the restored window has: its outer size less its frame.
        const RECT outer = OuterRect();
        // Adjusting an empty rectangle leaves the frame alone: -8, -31, 8, 8 is 16 by 39, so an
        // outer size of 816 by 639 gives a client area of 800 by 600. WS_MINIMIZE is masked out
        // because the frame wanted is that of the restored window.
        RECT frame{0, 0, 0, 0};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window_.Get(), GWL_STYLE)) & ~WS_MINIMIZE,
                           FALSE, static_cast<DWORD>(GetWindowLongW(window_.Get(), GWL_EXSTYLE)));
        return SIZE{RectWidth(outer) - RectWidth(frame), RectHeight(outer) - RectHeight(frame)};
    }
    RECT r{};
    GetClientRect(window_.Get(), &r);
    return SIZE{RectWidth(r), RectHeight(r)};
}

int Win32Form::ClientWidth() const { return ClientSize().cx; }
int Win32Form::ClientHeight() const { return ClientSize().cy; }
int Win32Form::Width() const { return RectWidth(OuterRect()); }
int Win32Form::Height() const { return RectHeight(OuterRect()); }

int Win32Form::Constrained(int value, int minimum, int maximum) const noexcept {
    // A limit of zero or less means none. The minimum is applied last and wins a conflict: 500
    // with a maximum of 300 and a minimum of 400 becomes 300, then 400.
    if (maximum > 0 && value > maximum) value = maximum;
    if (minimum > 0 && value < minimum) value = minimum;
    return value;
}

void Win32Form::SetOuterSize(int width, int height) {
    width = Constrained(width, minWidth_, maxWidth_);
    height = Constrained(height, minHeight_, maxHeight_);
    const RECT outer = OuterRect();
    // An unchanged size stops here, which spares the window a needless SetWindowPos.
    if (RectWidth(outer) == width && RectHeight(outer) == height) return;
    SetWindowPos(window_.Get(), nullptr, 0, 0, width, height, kSizeOnly);
}

// Keeps the present difference between outer and client width as the frame. The limits in
// SetOuterSize count the frame, so the client area can end up other than asked for.
void Win32Form::SetClientWidth(int value) {
    const RECT outer = OuterRect();
    const SIZE client = ClientSize();
    if (client.cx == value) return;
    SetOuterSize(OuterExtent(RectWidth(outer), client.cx, value), RectHeight(outer));
}

void Win32Form::SetClientHeight(int value) {
    const RECT outer = OuterRect();
    const SIZE client = ClientSize();
    if (client.cy == value) return;
    SetOuterSize(RectWidth(outer), OuterExtent(RectHeight(outer), client.cy, value));
}

// Replaces only the bits covered by the two frame masks; the others are carried over from the live
// window.
void Win32Form::ApplyFrame() {
    const HWND hwnd = window_.Get();
    const FrameStyles frame = FrameStylesFor(borderStyle_, borderIcons_);
    const DWORD style = (static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & ~kFrameStyleMask) | frame.Style;
    const DWORD exStyle =
        (static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)) & ~kFrameExStyleMask) | frame.ExStyle;
    // Position and outer size stay; the client area takes what the frame leaves.
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style));
    SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kFrameOnly);
}

void Win32Form::SetBorderStyle(TFormBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    ApplyFrame();
}

void Win32Form::SetBorderIcons(platform::TBorderIcons value) {
    if (value == borderIcons_) return;
    borderIcons_ = value;
    ApplyFrame();
}

// Called once a new limit is stored. Sending the present size through SetOuterSize makes the limit
// count at once: a maximum of 600 narrows a window of 800, while a maximum of 1000 leaves it
// alone.
void Win32Form::ApplyConstraints() {
    const RECT outer = OuterRect();
    SetOuterSize(RectWidth(outer), RectHeight(outer));
}

void Win32Form::SetMaxWidth(int value) {
    maxWidth_ = value;
    ApplyConstraints();
}
void Win32Form::SetMinWidth(int value) {
    minWidth_ = value;
    ApplyConstraints();
}
void Win32Form::SetMaxHeight(int value) {
    maxHeight_ = value;
    ApplyConstraints();
}
void Win32Form::SetMinHeight(int value) {
    minHeight_ = value;
    ApplyConstraints();
}

platform::TWindowState Win32Form::WindowState() const {
    // A hidden window cannot tell the state it will be shown in, so the remembered one answers.
    if (!Visible()) return windowState_;
    if (IsZoomed(window_.Get())) return platform::TWindowState::wsMaximized;
    // Minimising the main form goes through the application, so the application window's state
    // counts for it too.
    if (IsIconic(window_.Get()) || (IsMainForm() && IsIconic(app_.Handle()))) {
        return platform::TWindowState::wsMinimized;
    }
    return platform::TWindowState::wsNormal;
}

void Win32Form::SetWindowState(platform::TWindowState value) {
    windowState_ = value;
    if (!Visible()) return;  // applied when shown
    switch (value) {
        case platform::TWindowState::wsMaximized:
            ShowWindow(window_.Get(), SW_SHOWMAXIMIZED);
            break;
        case platform::TWindowState::wsMinimized:
            if (IsMainForm()) {
                app_.Minimize();
            } else {
                ShowWindow(window_.Get(), SW_MINIMIZE);
            }
            break;
        case platform::TWindowState::wsNormal:
            // The application window owns this one, and the system hides windows whose owner is
            // minimised, so the owner is restored first.
            if (IsMainForm() && IsIconic(app_.Handle())) ShowWindow(app_.Handle(), SW_RESTORE);
            ShowWindow(window_.Get(), SW_RESTORE);
            break;
    }
}

std::wstring Win32Form::Caption() const {
    const int length = GetWindowTextLengthW(window_.Get());
    // One more unit for the terminator that GetWindowTextW writes; the text is then cut to what
    // was really copied, since the reported length may be larger.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window_.Get(), text.data(), length + 1);
    text.resize(static_cast<size_t>(copied));
    return text;
}

void Win32Form::SetCaption(const std::wstring& value) {
    if (Caption() != value) SetWindowTextW(window_.Get(), value.c_str());
}

void Win32Form::SetIcon(platform::Icon icon) {
    icon_ = std::move(icon);
    RefreshIcon();
}

void Win32Form::RefreshIcon() {
    HICON icon = IconHandle(icon_);
    if (!icon) icon = app_.FallbackIcon();
    SetWindowIcon(window_.Get(), icon);
}

// The form's own mark, not the system window's: a form whose owner is minimised is
// hidden by the system but still counts as shown.
bool Win32Form::Visible() const { return visible_; }

void Win32Form::Show() { ShowWindowed(true); }

void Win32Form::ShowWithoutActivating() { ShowWindowed(false); }

void Win32Form::ShowWindowed(bool activate) {
    app_.ShowApplicationWindow();
    // Unlike visible_, this mark survives Hide, so a form the user has moved is not centred again
    // when it is next shown. On a screen 1920 wide, an outer width of 816 gives x = (1920 - 816) /
    // 2 = 552.
    if (!shown_) {
        shown_ = true;
        if (description_.Position == platform::TPosition::poScreenCenter) {
            // Centred once, with the outer size it has now.
            const RECT outer = OuterRect();
            const int x = (GetSystemMetrics(SM_CXSCREEN) - RectWidth(outer)) / kHalf;
            const int y = (GetSystemMetrics(SM_CYSCREEN) - RectHeight(outer)) / kHalf;
            SetWindowPos(window_.Get(), nullptr, x, y, 0, 0, kMoveOnly);
        }
    }
    if (Visible()) return;
    // Set before the window appears: SetWindowState below would otherwise only record the state
    // and return.
    visible_ = true;
    const bool maximise = windowState_ == platform::TWindowState::wsMaximized && !IsZoomed(window_.Get());
    ShowWindow(window_.Get(), maximise ? SW_SHOWMAXIMIZED : activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    // The window is shown first and then minimised through SetWindowState, so that a main form
    // minimises by way of the application.
    if (windowState_ == platform::TWindowState::wsMinimized) SetWindowState(windowState_);
}

void Win32Form::Hide() {
    if (!Visible()) return;
    // Must come before visible_ is cleared, after which WindowState only returns the stored value.
    // This is how a form hidden while maximised comes back maximised.
    windowState_ = WindowState();
    visible_ = false;
    ShowWindow(window_.Get(), SW_HIDE);
    app_.FormHidden();
}

void Win32Form::Close() {
    if (!CloseQuery()) return;
    if (IsMainForm()) {
        app_.Terminate();
    } else {
        // Other forms are only hidden, not destroyed, and can be shown again.
        Hide();
    }
}

bool Win32Form::HasFocusControl() const noexcept {
    // False while the control is not yet made or is being torn down. FocusControl uses browser_
    // unchecked, so call it only after this test.
    return description_.ActiveControlIsBrowser && !destroying_ && browser_ && browser_->Handle();
}

void Win32Form::FocusControl() { SetFocus(static_cast<HWND>(browser_->Handle())); }

LRESULT Win32Form::HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The default handling would destroy the window, which belongs to this object; the
            // message is therefore answered here whatever Close decides.
            Close();
            return 0;
        case WM_QUERYENDSESSION: {
            const bool yes = CloseQuery();
            if (yes && IsMainForm()) app_.SessionEndAgreed();
            return yes ? TRUE : FALSE;
        }
        case WM_SIZE:
            if (!loading_ && !destroying_ && events_.OnResize) events_.OnResize();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // These are outer sizes, the same measure SetOuterSize uses, so dragging the border
            // and setting a size from code obey the same limits. Where no limit is set, the
            // system's value stays.
            if (minWidth_ > 0) info->ptMinTrackSize.x = minWidth_;
            if (minHeight_ > 0) info->ptMinTrackSize.y = minHeight_;
            if (maxWidth_ > 0) {
                info->ptMaxTrackSize.x = maxWidth_;
                // The maximised size is only ever lowered: 1936 with a limit of 1000 becomes 1000,
                // but 900 stays 900.
                if (info->ptMaxSize.x > maxWidth_) info->ptMaxSize.x = maxWidth_;
            }
            if (maxHeight_ > 0) {
                info->ptMaxTrackSize.y = maxHeight_;
                if (info->ptMaxSize.y > maxHeight_) info->ptMaxSize.y = maxHeight_;
            }
            return 0;
        }
        case WM_ACTIVATE:
            // The default handling gives the focus to the form itself, so it is skipped when the
            // control takes it.
            if (LOWORD(wParam) != WA_INACTIVE && HasFocusControl()) {
                FocusControl();
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (HasFocusControl()) {
                FocusControl();
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            // Without the mask a command of 0xF022 would not match SC_MINIMIZE, 0xF020, and the
            // main form would be minimised without the application.
            if ((wParam & kSystemCommandMask) == SC_MINIMIZE && IsMainForm()) {
                app_.Minimize();
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32
