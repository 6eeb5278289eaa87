#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "launcher/platform/platform.h"
#include "tests/native/double/call_log.h"
#include "tests/native/double/double_registry.h"

// A scripted stand-in for the whole platform: every call is logged, messages are
// queued by the test and handled the way the real loop handles them, and the window
// and control keep just enough state (sizes, frame, caption, visibility) to check.
namespace dbl {

constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUERYENDSESSION = 0x0011;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_CONTROL_EVENT = 0x0400;  // the control's own message that raises an event
// A private message (WM_APP + 2) a test posts to run its own step inside the loop.
constexpr uint32_t WM_TEST_STEP = 0x8002;

// Window handles the double hands out.
inline platform::WindowHandle const kAppWindow = reinterpret_cast<platform::WindowHandle>(0x10);
inline platform::WindowHandle const kFormWindow = reinterpret_cast<platform::WindowHandle>(0x20);
inline platform::WindowHandle const kBrowserWindow = reinterpret_cast<platform::WindowHandle>(0x30);
inline platform::WindowHandle const kPageWindow = reinterpret_cast<platform::WindowHandle>(0x31);

struct Frame {
    int Width;   // left + right
    int Height;  // title bar + top + bottom
};
Frame FrameOf(TFormBorderStyle style);

// How the log writes a number: "0x" and lower-case hexadecimal digits.
std::wstring Hex(uintptr_t value);

class DoublePlatform;

class DoubleForm : public platform::Form {
public:
    explicit DoubleForm(DoublePlatform& p) : p_(p) {}

    int ClientWidth() const override { return outerWidth_ - FrameOf(style_).Width; }
    void SetClientWidth(int value) override;
    int ClientHeight() const override { return outerHeight_ - FrameOf(style_).Height; }
    void SetClientHeight(int value) override;
    int Width() const override { return outerWidth_; }
    int Height() const override { return outerHeight_; }
    TFormBorderStyle BorderStyle() const { return style_; }
    void SetBorderStyle(TFormBorderStyle value) override;
    platform::TBorderIcons BorderIcons() const override { return icons_; }
    void SetBorderIcons(platform::TBorderIcons value) override;
    void SetMaxWidth(int value) override;
    void SetMinWidth(int value) override;
    void SetMaxHeight(int value) override;
    void SetMinHeight(int value) override;
    platform::TWindowState WindowState() const { return state_; }
    void SetWindowState(platform::TWindowState value) override;
    std::wstring Caption() const override { return caption_; }
    void SetCaption(const std::wstring& value) override;
    void SetIcon(platform::Icon icon) override;
    void Show() override;
    void Hide() override;

    bool Visible() const { return visible_; }
    // The close box: the close query, then Terminate.
    void Close();
    // The close query alone, as for the system's log-off query; the answer.
    bool CloseQuery();
    // The application's first show: state, then centred.
    void FirstShow();
    // A size change by the user or the system.
    void UserResize(int outerWidth, int outerHeight);

    platform::FormEvents Events;
    platform::Icon CurrentIcon;
    int MaxWidth = 0, MinWidth = 0, MaxHeight = 0, MinHeight = 0;
    int CaptionWrites = 0;
    bool Loading = true;

private:
    void Resized(int oldClientWidth, int oldClientHeight);
    void Apply(int outerWidth, int outerHeight);

    DoublePlatform& p_;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
    TFormBorderStyle style_ = TFormBorderStyle::bsSizeable;
    platform::TBorderIcons icons_ = platform::biSystemMenu | platform::biMinimize | platform::biMaximize;
    platform::TWindowState state_ = platform::TWindowState::wsNormal;
    std::wstring caption_;
    bool visible_ = false;
    friend class DoubleApplication;
};

// What the control does for one location.
struct PageBehaviour {
    std::wstring Title;
    bool NoDocument = false;      // Document gives nothing
    bool NoTitleMember = false;   // the document has no "Title"
    bool NullTitle = false;       // "Title" is a null value
    bool Refuse = false;          // Navigate raises
    bool Completes = true;        // a completion is queued after Navigate
    bool CompletesBeforeReturn = false;
    int ExtraFrames = 0;          // frame completions queued after the page's own
};

class DoubleInPlaceObject : public platform::InPlaceActiveObject {
public:
    explicit DoubleInPlaceObject(DoublePlatform& p) : p_(p) {}
    ~DoubleInPlaceObject() override;
    void TranslateAcceleratorMessage(platform::TMsg& msg) override;

private:
    DoublePlatform& p_;
};

class DoubleWebBrowser : public platform::WebBrowser {
public:
    explicit DoubleWebBrowser(DoublePlatform& p) : p_(p) {}

    platform::WindowHandle Handle() const override { return kBrowserWindow; }
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    void Navigate(const std::wstring& URL) override;
    int16_t Busy() override;
    std::wstring DocumentTitle() override;
    std::unique_ptr<platform::AutomationObject> Application() override;

    // Where the control is, as the description placed it and the handlers sized it.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Raise the control's events, as the platform's event dispatch does: an exception
    // from the handler goes to HandleException and the control never sees it.
    void RaiseNavigateComplete2();
    int16_t RaiseWindowClosing(int16_t isChildWindow);

    platform::WebBrowserEvents Events;
    std::map<std::wstring, PageBehaviour> Pages;  // by location; others complete, untitled
    std::wstring CurrentUrl;
    int16_t BusyValue = 0;
    bool ApplicationEmpty = false;
    int QueriesBeforeInPlaceObject = 0;  // queries that give nothing before one succeeds
    bool BusyThrows = false;

private:
    PageBehaviour BehaviourFor(const std::wstring& url) const;

    DoublePlatform& p_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    friend class DoubleApplication;
};

struct Queued {
    platform::TMsg Msg;
    std::function<void()> Dispatch;
};

class DoubleApplication : public platform::Application {
public:
    explicit DoubleApplication(DoublePlatform& p);
    ~DoubleApplication() override;

    void Initialize() override;
    std::wstring ExeName() const override;
    void CreateForm(std::unique_ptr<platform::FormClass> form) override;
    void Run() override;
    void ProcessMessages() override;
    void Terminate() override;
    void SetTitle(const std::wstring& value) override;
    void SetIcon(platform::Icon icon) override;
    void SetOnMessage(platform::TMessageEvent handler) override;

    std::wstring Title() const { return title_; }
    // The standard error box: the message is recorded.
    void HandleException(std::exception_ptr error);

    // Destroys the forms, as the real object does when it goes.
    void DestroyForms();
    // Runs the dispatch of the message being handled (the dialog handling does this for
    // the dialog's own windows).
    void DispatchCurrent();

    std::deque<Queued> Queue;
    std::wstring ExePath = L"C:\\Courses\\Intro\\launcher.exe";
    bool BuildFails = false;
    // Runs inside CreateForm once the form is bound, just before its OnCreate.
    std::function<void(const platform::FormClass&)> DuringCreate;
    platform::Icon CurrentIcon;
    std::unique_ptr<DoubleForm> MainWindow;
    std::unique_ptr<DoubleWebBrowser> Browser;
    int TitleWrites = 0;
    int ProcessMessagesCalls = 0;
    bool Visible = false;  // the application's own window (its task bar button)

private:
    void HandleMessage();

    DoublePlatform& p_;
    std::unique_ptr<platform::FormClass> form_;
    platform::TMessageEvent onMessage_;
    bool terminated_ = false;
    std::wstring title_ = L"Launcher";  // the title the application starts with
    std::vector<std::function<void()>*> dispatching_;
};

class DoubleIcon : public platform::IconImage {
public:
    DoubleIcon(DoublePlatform& p, std::wstring name);
    ~DoubleIcon() override;
    void* Handle() const override { return const_cast<DoubleIcon*>(this); }
    const std::wstring& Name() const { return name_; }

private:
    DoublePlatform& p_;
    std::wstring name_;
};

class DoubleSystem : public platform::System {
public:
    explicit DoubleSystem(DoublePlatform& p) : p_(p) {}

    bool FileExists(const std::wstring& path) const override;
    std::optional<std::string> ReadFileBytes(const std::wstring& path) const override;
    std::wstring DecodeAnsi(std::string_view bytes) const override;
    bool ProcessDialogMessage(platform::WindowHandle dialog, platform::TMsg& msg) override;
    platform::Icon LoadIconResource(int id) override;
    platform::Icon LoadIconFile(const std::wstring& path, int width, int height) override;
    std::wstring ModuleFileName() override;
    void ShowUnhandledException(std::exception_ptr error) override;
    uint64_t TickCount() override;

    std::map<std::wstring, std::string> Files;  // path -> bytes
    std::set<std::wstring> BadIconFiles;         // exist but do not load as icons
    uint64_t Ticks = 0;  // each reading moves the clock on by one

private:
    DoublePlatform& p_;
};

class DoublePlatform {
public:
    DoublePlatform();
    ~DoublePlatform();

    int LiveIcons = 0;
    int InPlaceObjectsReleased = 0;
    std::vector<std::wstring> ErrorBoxes;  // messages shown by HandleException
    std::vector<std::wstring> FatalBoxes;  // "Application Error" boxes
    CallLog Log;
    DoubleSystem Sys{*this};
    DoubleRegistryFactory Registries{Log};
    DoubleApplication App{*this};
    platform::Platform View{App, Sys, Registries};

    // Messages, as the system would queue them.
    void Post(platform::WindowHandle hwnd, uint32_t message, uintptr_t wParam,
              std::function<void()> dispatch = {});
    void PostCloseToMainForm();        // close box, Alt+F4
    void PostCloseToApplication();     // the task bar button's Close
    void PostQueryEndSession(bool* answer);
    void PostNavigateComplete();       // the control reports a completion
    void PostWindowClosing(int16_t isChildWindow, int16_t* cancelSeen);
    void PostKey(uint32_t message, uintptr_t wParam);  // to the page's window
    void PostThrowing(const std::wstring& message);    // a handler that fails

    DoubleForm& Form() { return *App.MainWindow; }
    DoubleWebBrowser& Browser() { return *App.Browser; }
};

}  // namespace dbl
