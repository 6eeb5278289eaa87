/*
 * Runs the message loop of the process and owns its forms, together with a window of no size that
 * stands for them in the task bar. CreateForm fills the list and picks the main form; Run shows
 * that form and handles messages until terminated_ is set. An exception from a message handled by
 * the loop ends in the error box, and the loop goes on. Terminate only posts a quit message, so
 * the loop ends when that message is taken from the queue.
 */
#include "launcher/win32/win32_application.h"

#include <utility>

#include "launcher/settings/exe_path.h"
#include "launcher/win32/exception_text.h"
#include "launcher/win32/icon_image.h"
#include "launcher/win32/message_record.h"
#include "launcher/win32/win32_form.h"
#include "launcher/win32/win32_system.h"

namespace win32 {

namespace {

constexpr wchar_t kApplicationClassName[] = L"CourseLauncherApplication";
constexpr wchar_t kFormClassName[] = L"CourseLauncherForm";
constexpr wchar_t kFullStop = L'.';
constexpr int kQuitCode = 0;
constexpr UINT kSessionEndExitCode = 0;
constexpr int kHalf = 2;
constexpr BOOL kGetMessageFailed = -1;
constexpr UINT kNoFilter = 0;
// A window of no size: it is there only for its task bar button and to own the forms.
constexpr DWORD kApplicationStyle = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT kShowNoActivate = SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
constexpr UINT kHideNoActivate = SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;

void SystemErrorBox(const std::wstring& text, const std::wstring& caption) {
    MessageBoxW(GetActiveWindow(), text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
}

}  // namespace

std::wstring Win32Application::DefaultTitle(const std::wstring& exeName) {
    std::wstring title = ExeFileNameOf(exeName);
    // The first full stop counts, not the last: LAUNCHER.V2.EXE becomes LAUNCHER and then
    // Launcher.
    const size_t stop = title.find(kFullStop);
    if (stop != std::wstring::npos) title.resize(stop);
    // The size test also keeps size() - 1 from wrapping round on an empty title.
    if (title.size() > 1) CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
    return title;
}

Win32Application::Win32Application(HINSTANCE instance)
    : instance_(instance),
      appClass_(instance, kApplicationClassName, 0, COLOR_BTNFACE),
      formClass_(instance, kFormClassName, CS_DBLCLKS, COLOR_BTNFACE),
      title_(DefaultTitle(ExeName())),
      errorBox_(SystemErrorBox),
      sessionEndExit_([] { ExitProcess(kSessionEndExitCode); }) {
    // Made in the body because title_ is declared after window_ and would not exist yet in the
    // initialiser list. On a 1920 by 1080 screen the window sits at 960, 540.
    window_ = appClass_.Create(*this, 0, title_, kApplicationStyle, GetSystemMetrics(SM_CXSCREEN) / kHalf,
                               GetSystemMetrics(SM_CYSCREEN) / kHalf, 0, 0, nullptr);
    ApplyIcon();
}

Win32Application::~Win32Application() {
    DestroyForms();
    com_.reset();
    // The window, the classes and then OLE go with the members.
}

void Win32Application::DestroyForms() noexcept {
    // Cleared first, so a message that arrives while the forms are going finds no main form to
    // close or focus.
    mainForm_ = nullptr;
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void Win32Application::Initialize() {
    // A second call does nothing, so COM is initialised here once and undone once.
    if (!com_) com_.emplace();
}

std::wstring Win32Application::ExeName() const { return ModulePath(nullptr); }

void Win32Application::CreateForm(std::unique_ptr<platform::FormClass> form) {
    auto created = std::make_unique<Win32Form>(*this, std::move(form));
    Win32Form& ref = *created;
    // Listed before DoCreate runs, so code called from there already finds the form in forms_. The
    // main form is chosen afterwards: if DoCreate throws, the form stays owned but does not become
    // the main one.
    forms_.push_back(std::move(created));
    ref.DoCreate();
    if (!mainForm_) mainForm_ = &ref;
}

int Win32Application::StartupShowCommand() const {
    if (startupShowCommand_) return *startupShowCommand_;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    // wShowWindow means something only when the flag is set.
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
}

void Win32Application::Run() {
    if (mainForm_) {
        const int show = StartupShowCommand();
        // Set before Show, so the form knows its state when it first appears.
        if (show == SW_SHOWMAXIMIZED) mainForm_->SetWindowState(platform::TWindowState::wsMaximized);
        if (show == SW_SHOWMINNOACTIVE) {
            // Minimised from the start, and nothing taken from the window that is active.
            mainForm_->ShowWithoutActivating();
            ShowWindow(window_.Get(), SW_SHOWMINNOACTIVE);
        } else {
            mainForm_->Show();
        }
    }
    while (!terminated_) HandleOneMessage();
}

void Win32Application::HandleOneMessage() {
    platform::TMsg msg{};
    // Blocks while the queue is empty.
    const BOOL got = GetMessageW(AsMsg(msg), nullptr, kNoFilter, kNoFilter);
    // Zero means WM_QUIT was taken from the queue.
    if (got == 0) {
        terminated_ = true;
        return;
    }
    if (got == kGetMessageFailed) return;
    try {
        DispatchWithHook(msg);
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void Win32Application::DispatchWithHook(platform::TMsg& msg) {
    bool handled = false;
    // A hook that sets handled keeps the message from both translation and dispatch.
    if (onMessage_) onMessage_(msg, handled);
    if (handled) return;
    TranslateMessage(AsMsg(msg));
    DispatchMessageW(AsMsg(msg));
}

void Win32Application::ProcessMessages() {
    platform::TMsg msg{};
    while (PeekMessageW(AsMsg(msg), nullptr, kNoFilter, kNoFilter, PM_REMOVE)) {
        // PeekMessageW has removed the quit message, so GetMessageW in the main loop will not see
        // it. The flag carries the news to Run, while the rest of the queue is still drained.
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            continue;
        }
        // Nothing is caught here, unlike in HandleOneMessage: an exception goes on to whoever
        // called ProcessMessages.
        DispatchWithHook(msg);
    }
}

void Win32Application::Terminate() { PostQuitMessage(kQuitCode); }

void Win32Application::SetTitle(const std::wstring& value) {
    if (value == title_) return;
    title_ = value;
    SetWindowTextW(window_.Get(), title_.c_str());
}

HICON Win32Application::FallbackIcon() const noexcept {
    if (const HICON own = IconHandle(icon_)) return own;
    // A system icon is shared, so whoever receives this handle must not destroy it.
    return LoadIconW(nullptr, IDI_APPLICATION);
}

void Win32Application::ApplyIcon() {
    SetWindowIcon(window_.Get(), FallbackIcon());
}

void Win32Application::SetIcon(platform::Icon icon) {
    // The old icon is let go only after every window shows the new one.
    const platform::Icon previous = std::move(icon_);
    icon_ = std::move(icon);
    ApplyIcon();
    for (const auto& form : forms_) form->RefreshIcon();
}

void Win32Application::HandleException(std::exception_ptr error) {
    // ReportException is noexcept and calls this method, so an exception that got out would end
    // the process.
    try {
        const ExceptionText text = DescribeException(error);
        if (errorBox_) errorBox_(WithFullStop(text.Message), title_);
    } catch (...) {
        // Nothing is left to show it with.
    }
}

void Win32Application::ShowApplicationWindow() {
    if (!IsWindowVisible(window_.Get())) SetWindowPos(window_.Get(), nullptr, 0, 0, 0, 0, kShowNoActivate);
}

void Win32Application::FormHidden() {
    // One visible form is enough to keep the task bar button. The form that reports itself hidden
    // must already say so through Visible, or the loop returns early.
    for (const auto& form : forms_) {
        if (form->Visible()) return;
    }
    SetWindowPos(window_.Get(), nullptr, 0, 0, 0, 0, kHideNoActivate);
}

void Win32Application::Minimize() { ShowWindow(window_.Get(), SW_MINIMIZE); }

void Win32Application::EndSession() {
    // The orderly exit, without returning from the loop: forms, then COM, then OLE.
    Terminate();
    // ExitProcess does not return and runs no destructor of this object, so the teardown is done
    // by hand. If a replaced sessionEndExit_ does return, the destructor has nothing to undo
    // twice: the list and com_ are empty, and ole_ has cleared its flag.
    DestroyForms();
    com_.reset();
    ole_.Uninitialize();
    sessionEndExit_();
}

LRESULT Win32Application::HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The main form decides what closing means. The message does not reach DefWindowProcW,
            // which would destroy the application window.
            if (mainForm_) mainForm_->Close();
            return 0;
        case WM_ENDSESSION:
            // A nonzero wParam means the session really ends; zero means the end was called off.
            if (wParam) {
                EndSession();
            } else if (std::exchange(sessionEndAgreed_, false)) {
                // The session goes on after all, but the window is already hidden and its
                // page gone: end the ordinary way rather than linger unseen.
                Terminate();
            }
            return 0;
        case WM_SETFOCUS:
            // The application window never keeps the focus: the main form takes it.
            if (mainForm_ && mainForm_->Visible() && IsWindowEnabled(static_cast<HWND>(mainForm_->Handle()))) {
                SetFocus(static_cast<HWND>(mainForm_->Handle()));
                return 0;
            }
            // With the main form missing, hidden or disabled, the message gets the default
            // handling.
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32
