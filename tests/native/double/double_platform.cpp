/*
 * Simulates the window, browser control, message loop and system services in memory, with one
 * shared log that tests use to check call order. Post puts a message and its dispatch closure at
 * the back of the queue. HandleMessage takes it from the front, offers it to the message handler
 * and runs the closure if it was left unhandled. CreateForm binds the events and must come before
 * Run for handlers to be reached. The objects hold a reference to the platform for its log and
 * counters, so the platform must outlive them.
 */
#include "tests/native/double/double_platform.h"

#include <sstream>

#include "launcher/platform/exceptions.h"
#include "launcher/settings/windows_1252.h"

namespace dbl {

std::wstring Hex(uintptr_t value) {
    std::wostringstream s;
    s << L"0x" << std::hex << value;
    return s.str();
}

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1200;

std::wstring IconName(const platform::Icon& icon) {
    if (!icon) return L"empty";
    // The cast is unchecked, so an icon of any other IconImage type must not reach this point.
    return static_cast<const DoubleIcon&>(*icon).Name();
}

std::wstring MessageOf(std::exception_ptr error) {
    try {
        // Rethrowing lets the catch clauses pick the text by type. The pointer must hold an
        // exception, as rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const platform::Exception& e) {
        // The class name is narrow text and is widened character by character, giving for example
        // "EOleError: " followed by the message.
        return std::wstring(e.ClassName(), e.ClassName() + std::char_traits<char>::length(e.ClassName())) +
               L": " + e.Message();
    } catch (const std::exception& e) {
        const std::string what = e.what();
        return std::wstring(what.begin(), what.end());
    } catch (...) {
        return L"unknown";
    }
}

}  // namespace

// The difference between outer and client size for each border style. With bsSizeable, an outer
// 996x679 holds a client area of 980x640.
Frame FrameOf(TFormBorderStyle style) {
    switch (style) {
        case TFormBorderStyle::bsNone: return {0, 0};
        case TFormBorderStyle::bsSingle: return {6, 29};
        case TFormBorderStyle::bsSizeable: return {16, 39};
        case TFormBorderStyle::bsDialog: return {6, 29};
        case TFormBorderStyle::bsToolWindow: return {6, 23};
        case TFormBorderStyle::bsSizeToolWin: return {16, 33};
    }
    return {0, 0};
}

// ---- DoubleForm

void DoubleForm::Apply(int outerWidth, int outerHeight) {
    // Limits apply to the outer size, and zero means no limit. The minimum is checked last and so
    // wins a conflict: a request of 500 with maximum 300 and minimum 400 ends at 400.
    if (MaxWidth > 0 && outerWidth > MaxWidth) outerWidth = MaxWidth;
    if (MinWidth > 0 && outerWidth < MinWidth) outerWidth = MinWidth;
    if (MaxHeight > 0 && outerHeight > MaxHeight) outerHeight = MaxHeight;
    if (MinHeight > 0 && outerHeight < MinHeight) outerHeight = MinHeight;
    // Read before the outer size changes, because Resized compares the old client area with the
    // new one.
    const int oldW = ClientWidth(), oldH = ClientHeight();
    outerWidth_ = outerWidth;
    outerHeight_ = outerHeight;
    Resized(oldW, oldH);
}

void DoubleForm::Resized(int oldClientWidth, int oldClientHeight) {
    if (Loading) return;  // no OnResize while the description loads
    // An unchanged client area raises no event, so a handler that sets the same size again doesn't
    // start a loop.
    if (oldClientWidth == ClientWidth() && oldClientHeight == ClientHeight()) return;
    p_.Log.Add(L"Form.OnResize(" + std::to_wstring(ClientWidth()) + L"x" +
               std::to_wstring(ClientHeight()) + L")");
    if (Events.OnResize) Events.OnResize();
}

void DoubleForm::SetClientWidth(int value) {
    p_.Log.Add(L"Form.SetClientWidth(" + std::to_wstring(value) + L")");
    // The frame is added before the limits are applied, so the client area can end up smaller than
    // asked. With bsSizeable and a maximum width of 500, asking for 600 gives outer 616, cut to
    // 500, and client 484.
    Apply(value + FrameOf(style_).Width, outerHeight_);
}

void DoubleForm::SetClientHeight(int value) {
    p_.Log.Add(L"Form.SetClientHeight(" + std::to_wstring(value) + L")");
    Apply(outerWidth_, value + FrameOf(style_).Height);
}

void DoubleForm::SetBorderStyle(TFormBorderStyle value) {
    p_.Log.Add(L"Form.SetBorderStyle(" + std::to_wstring(static_cast<int>(value)) + L")");
    const int oldW = ClientWidth(), oldH = ClientHeight();
    // The client area changes with the frame. Going from bsSizeable to bsNone at outer 700x500
    // grows it from 684x461 to 700x500, which raises OnResize.
    style_ = value;  // outer size kept
    Resized(oldW, oldH);
}

void DoubleForm::SetBorderIcons(platform::TBorderIcons value) {
    p_.Log.Add(L"Form.SetBorderIcons(" + std::to_wstring(value) + L")");
    icons_ = value;
}

void DoubleForm::SetMaxWidth(int value) {
    p_.Log.Add(L"Form.SetMaxWidth(" + std::to_wstring(value) + L")");
    // Storing a limit doesn't resize the window. It takes effect at the next size change that goes
    // through Apply, and the same holds for the other three limits.
    MaxWidth = value;
}
void DoubleForm::SetMinWidth(int value) {
    p_.Log.Add(L"Form.SetMinWidth(" + std::to_wstring(value) + L")");
    MinWidth = value;
}
void DoubleForm::SetMaxHeight(int value) {
    p_.Log.Add(L"Form.SetMaxHeight(" + std::to_wstring(value) + L")");
    MaxHeight = value;
}
void DoubleForm::SetMinHeight(int value) {
    p_.Log.Add(L"Form.SetMinHeight(" + std::to_wstring(value) + L")");
    MinHeight = value;
}

void DoubleForm::SetWindowState(platform::TWindowState value) {
    p_.Log.Add(L"Form.SetWindowState(" + std::to_wstring(static_cast<int>(value)) + L")");
    state_ = value;
    // Before the window is visible the state is just remembered, and FirstShow applies the size.
    if (visible_ && value == platform::TWindowState::wsMaximized) Apply(kScreenWidth, kScreenHeight);
}

void DoubleForm::SetCaption(const std::wstring& value) {
    p_.Log.Add(L"Form.SetCaption(" + value + L")");
    // The call is logged even when the text is equal, so the log counts calls and CaptionWrites
    // counts real changes.
    if (value == caption_) return;  // written only when it differs
    caption_ = value;
    ++CaptionWrites;
}

void DoubleForm::SetIcon(platform::Icon icon) {
    p_.Log.Add(L"Form.SetIcon(" + IconName(icon) + L")");
    CurrentIcon = std::move(icon);
}

void DoubleForm::Show() {
    p_.Log.Add(L"Form.Show");
    visible_ = true;
    p_.App.Visible = true;
}

void DoubleForm::Hide() {
    p_.Log.Add(L"Form.Hide");
    visible_ = false;
    p_.App.Visible = false;  // no other form is visible
}

bool DoubleForm::CloseQuery() {
    p_.Log.Add(L"Form.CloseQuery");
    // Without a handler the form may close. An exception from the handler leaves this method
    // before the answer is logged.
    bool CanClose = true;
    if (Events.OnCloseQuery) Events.OnCloseQuery(CanClose);
    p_.Log.Add(std::wstring(L"Form.CloseQuery -> ") + (CanClose ? L"true" : L"false"));
    return CanClose;
}

void DoubleForm::Close() {
    p_.Log.Add(L"Form.Close");
    // Terminate merely queues a quit, so messages already waiting are still handled before the
    // loop ends.
    if (CloseQuery()) p_.App.Terminate();  // the main form
}

void DoubleForm::FirstShow() {
    p_.Log.Add(L"Form.FirstShow(state " + std::to_wstring(static_cast<int>(state_)) + L", " +
               std::to_wstring(outerWidth_) + L"x" + std::to_wstring(outerHeight_) + L" centred)");
    visible_ = true;
    // The screen size still passes through the limits in Apply, so a maximum below 1600x1200 holds
    // here too.
    if (state_ == platform::TWindowState::wsMaximized) Apply(kScreenWidth, kScreenHeight);
}

void DoubleForm::UserResize(int outerWidth, int outerHeight) {
    Apply(outerWidth, outerHeight);
}

// ---- DoubleWebBrowser and its objects

DoubleInPlaceObject::~DoubleInPlaceObject() {
    ++p_.InPlaceObjectsReleased;
    p_.Log.Add(L"InPlaceActiveObject.Release");
}

void DoubleInPlaceObject::TranslateAcceleratorMessage(platform::TMsg& msg) {
    p_.Log.Add(L"InPlaceActiveObject.TranslateAccelerator(" + Hex(msg.message) + L", " +
               Hex(msg.wParam) + L")");
}

namespace {

class DoubleAutomationObject : public platform::AutomationObject {
public:
    explicit DoubleAutomationObject(DoublePlatform& p) : p_(p) {}
    ~DoubleAutomationObject() override { p_.Log.Add(L"Application.Release"); }
    std::unique_ptr<platform::InPlaceActiveObject> QueryInPlaceActiveObject() override {
        p_.Log.Add(L"Application.QueryInterface(IOleInPlaceActiveObject)");
        // Counts down the failing queries. With a value of 2 the first two give null and the third
        // gives an object.
        if (p_.Browser().QueriesBeforeInPlaceObject > 0) {
            --p_.Browser().QueriesBeforeInPlaceObject;
            return nullptr;
        }
        return std::make_unique<DoubleInPlaceObject>(p_);
    }

private:
    DoublePlatform& p_;
};

}  // namespace

void DoubleWebBrowser::SetWidth(int value) {
    p_.Log.Add(L"WebBrowser.SetWidth(" + std::to_wstring(value) + L")");
    width_ = value;
}

void DoubleWebBrowser::SetHeight(int value) {
    p_.Log.Add(L"WebBrowser.SetHeight(" + std::to_wstring(value) + L")");
    height_ = value;
}

PageBehaviour DoubleWebBrowser::BehaviourFor(const std::wstring& url) const {
    const auto it = Pages.find(url);
    return it == Pages.end() ? PageBehaviour{} : it->second;
}

void DoubleWebBrowser::Navigate(const std::wstring& URL) {
    p_.Log.Add(L"WebBrowser.Navigate(" + URL + L")");
    // A copy, so a handler that edits Pages during the navigation doesn't alter the rest of this
    // call.
    const PageBehaviour page = BehaviourFor(URL);
    // Raised before CurrentUrl is set, so a refused navigation leaves the earlier document as the
    // source of the title.
    if (page.Refuse) {
        throw platform::EOleSysError(L"Unspecified error", static_cast<int32_t>(0x80004005));
    }
    CurrentUrl = URL;
    // This path runs the handler inside Navigate, before the caller gets control back. The other
    // one leaves it to the message loop.
    if (page.CompletesBeforeReturn) {
        RaiseNavigateComplete2();
    } else if (page.Completes) {
        p_.PostNavigateComplete();
    }
    // Frame completions don't depend on the page's own, so they are queued even when Completes is
    // false.
    for (int i = 0; i < page.ExtraFrames; ++i) p_.PostNavigateComplete();
}

int16_t DoubleWebBrowser::Busy() {
    p_.Log.Add(L"WebBrowser.Busy");
    if (BusyThrows) throw platform::EOleSysError(L"Catastrophic failure", static_cast<int32_t>(0x8000FFFF));
    return BusyValue;
}

std::wstring DoubleWebBrowser::DocumentTitle() {
    p_.Log.Add(L"WebBrowser.DocumentTitle");
    const PageBehaviour page = BehaviourFor(CurrentUrl);
    // The checks run in this order, so with several flags set the first one decides the error. A
    // location without an entry in Pages passes them all and has an empty title.
    if (page.NoDocument) throw platform::EOleError(L"The browser control has no document");
    if (page.NoTitleMember) {
        throw platform::EOleError(L"Method 'Title' not supported by automation object");
    }
    if (page.NullTitle) {
        throw platform::EVariantTypeCastError(
            L"Could not convert variant of type (Null) into type (OleStr)");
    }
    return page.Title;
}

std::unique_ptr<platform::AutomationObject> DoubleWebBrowser::Application() {
    p_.Log.Add(L"WebBrowser.Application");
    if (ApplicationEmpty) return nullptr;
    return std::make_unique<DoubleAutomationObject>(p_);
}

void DoubleWebBrowser::RaiseNavigateComplete2() {
    p_.Log.Add(L"Event.NavigateComplete2");
    try {
        if (Events.OnNavigateComplete2) Events.OnNavigateComplete2();
    } catch (...) {
        p_.App.HandleException(std::current_exception());
    }
}

int16_t DoubleWebBrowser::RaiseWindowClosing(int16_t isChildWindow) {
    p_.Log.Add(L"Event.WindowClosing(" + std::to_wstring(isChildWindow) + L")");
    // Starts as "don't cancel". If the handler sets it and then throws, the value it set is still
    // returned.
    int16_t Cancel = 0;
    try {
        if (Events.OnWindowClosing) Events.OnWindowClosing(isChildWindow, Cancel);
    } catch (...) {
        p_.App.HandleException(std::current_exception());
    }
    p_.Log.Add(L"Event.WindowClosing -> Cancel " + std::to_wstring(Cancel));
    return Cancel;
}

// ---- DoubleApplication

DoubleApplication::DoubleApplication(DoublePlatform& p)
    : MainWindow(std::make_unique<DoubleForm>(p)),
      Browser(std::make_unique<DoubleWebBrowser>(p)),
      p_(p) {}

DoubleApplication::~DoubleApplication() { DestroyForms(); }

void DoubleApplication::Initialize() { p_.Log.Add(L"App.Initialize"); }

std::wstring DoubleApplication::ExeName() const {
    p_.Log.Add(L"App.ExeName");
    return ExePath;
}

void DoubleApplication::CreateForm(std::unique_ptr<platform::FormClass> form) {
    p_.Log.Add(L"App.CreateForm");
    // Fails before the form is bound or stored, so the form passed in is destroyed with the
    // parameter and OnCreate never runs.
    if (BuildFails) {
        throw platform::EOleSysError(L"Class not registered", static_cast<int32_t>(0x80040154));
    }
    const platform::FormDescription d = form->Description();
    DoubleForm& w = *MainWindow;
    // Sizes are written straight to the fields while this is set, bypassing limits, log and
    // OnResize. A described client width of 980 becomes an outer width of 996 under bsSizeable.
    w.Loading = true;
    w.outerWidth_ = d.ClientWidth + FrameOf(w.style_).Width;
    w.outerHeight_ = d.ClientHeight + FrameOf(w.style_).Height;
    Browser->left_ = d.BrowserLeft;
    Browser->top_ = d.BrowserTop;
    Browser->width_ = d.BrowserWidth;
    Browser->height_ = d.BrowserHeight;
    // Binding fills in the events, so it has to happen before OnCreate is looked up below.
    form->Bind(w, *Browser, w.Events, Browser->Events);
    w.Loading = false;
    // Stored before OnCreate, so the form stays alive and DestroyForms can still clean up if that
    // handler fails.
    form_ = std::move(form);
    if (DuringCreate) DuringCreate(*form_);

    p_.Log.Add(L"Form.OnCreate");
    // A failing OnCreate is reported as an error box and CreateForm returns normally with the form
    // in place.
    try {
        if (w.Events.OnCreate) w.Events.OnCreate();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void DoubleApplication::Run() {
    p_.Log.Add(L"App.Run");
    MainWindow->FirstShow();
    Visible = true;
    // The flag is never reset. A quit taken by an earlier ProcessMessages therefore keeps the loop
    // from handling anything.
    while (!terminated_) {
        if (Queue.empty()) {
            // The real loop would block here; a test that gets here has nothing more to say.
            p_.Log.Add(L"App.Idle");
            break;
        }
        // One failing message is reported and the loop goes on. ProcessMessages has no such guard,
        // so there an exception reaches its caller and the remaining messages stay queued.
        try {
            HandleMessage();
        } catch (...) {
            HandleException(std::current_exception());
        }
    }
    p_.Log.Add(L"App.Run returns");
}

void DoubleApplication::ProcessMessages() {
    ++ProcessMessagesCalls;
    while (!Queue.empty()) HandleMessage();
}

void DoubleApplication::HandleMessage() {
    // Moved out and removed before it is handled, because a handler may post more messages or pump
    // the queue again. The local copy also keeps the pointer in dispatching_ valid.
    Queued q = std::move(Queue.front());
    Queue.pop_front();
    if (q.Msg.message == WM_QUIT) {
        p_.Log.Add(L"App.TakeQuit");
        // This ends Run after the current message, but ProcessMessages goes on until the queue is
        // empty.
        terminated_ = true;
        return;
    }
    // Removes the entry on every way out, exceptions included. A stack is needed because a handler
    // can call ProcessMessages and handle further messages inside this one.
    struct Frame {
        std::vector<std::function<void()>*>& stack;
        ~Frame() { stack.pop_back(); }
    } frame{dispatching_};
    dispatching_.push_back(&q.Dispatch);

    bool Handled = false;
    if (onMessage_) onMessage_(q.Msg, Handled);
    // Nested messages have removed their entries by now, so the top of the stack is this message
    // again.
    if (!Handled) DispatchCurrent();
}

void DoubleApplication::DispatchCurrent() {
    if (dispatching_.empty()) return;
    std::function<void()>* dispatch = dispatching_.back();
    // Empty when the message was posted without a dispatch or has already been dispatched.
    if (!*dispatch) return;
    // Taken out before it runs, so a second request for the same message does nothing. The
    // explicit null below is needed because a moved-from std::function has no guaranteed state.
    auto run = std::move(*dispatch);  // once only
    *dispatch = nullptr;
    run();
}

void DoubleApplication::Terminate() {
    p_.Log.Add(L"App.Terminate");
    // The quit joins the back of the queue, so everything posted earlier is handled first.
    p_.Post(nullptr, WM_QUIT, 0);
}

void DoubleApplication::SetTitle(const std::wstring& value) {
    p_.Log.Add(L"App.SetTitle(" + value + L")");
    if (value == title_) return;
    title_ = value;
    ++TitleWrites;
}

void DoubleApplication::SetIcon(platform::Icon icon) {
    p_.Log.Add(L"App.SetIcon(" + IconName(icon) + L")");
    CurrentIcon = std::move(icon);
}

void DoubleApplication::SetOnMessage(platform::TMessageEvent handler) {
    p_.Log.Add(L"App.SetOnMessage");
    onMessage_ = std::move(handler);
}

void DoubleApplication::HandleException(std::exception_ptr error) {
    const std::wstring message = MessageOf(error);
    p_.ErrorBoxes.push_back(message);
    p_.Log.Add(L"App.HandleException(" + message + L")");
}

void DoubleApplication::DestroyForms() {
    // Makes repeated calls harmless, which matters because tests and both destructors call this.
    if (!form_) return;
    p_.Log.Add(L"Form.Destroy");
    // The handler runs while the form object still exists, and must do so before form_ is reset
    // below.
    if (MainWindow->Events.OnDestroy) MainWindow->Events.OnDestroy();
    p_.Log.Add(L"WebBrowser.Destroyed");
    // Drops the double's own icon references. LiveIcons falls when the last holder of an icon lets
    // go.
    MainWindow->CurrentIcon.reset();
    CurrentIcon.reset();
    // The form object goes, but MainWindow and Browser stay, so tests can still read their final
    // state.
    form_.reset();
    p_.Log.Add(L"Form.Destroyed");
}

// ---- DoubleIcon and DoubleSystem

DoubleIcon::DoubleIcon(DoublePlatform& p, std::wstring name) : p_(p), name_(std::move(name)) {
    // Paired with the decrement in the destructor, so a count above zero after teardown means an
    // icon is still held.
    ++p_.LiveIcons;
}

DoubleIcon::~DoubleIcon() {
    --p_.LiveIcons;
    p_.Log.Add(L"Icon.Release(" + name_ + L")");
}

bool DoubleSystem::FileExists(const std::wstring& path) const {
    return Files.count(path) != 0;
}

std::optional<std::string> DoubleSystem::ReadFileBytes(const std::wstring& path) const {
    const auto it = Files.find(path);
    if (it == Files.end()) return std::nullopt;
    return it->second;
}

// The ANSI code page of the machines the tests stand for.
std::wstring DoubleSystem::DecodeAnsi(std::string_view bytes) const {
    return DecodeWindows1252(bytes);
}

bool DoubleSystem::ProcessDialogMessage(platform::WindowHandle dialog, platform::TMsg& msg) {
    if (dialog != kBrowserWindow) return false;
    // Messages for the control or its page window count as the dialog's own. Keys from PostKey go
    // to the page window and so qualify.
    if (msg.hwnd != kBrowserWindow && msg.hwnd != kPageWindow) return false;
    // If the handler then leaves the message unhandled, HandleMessage asks for dispatch again, but
    // the closure has been used up and doesn't run twice.
    p_.App.DispatchCurrent();  // the dialog handling dispatches its own windows' messages
    return true;
}

platform::Icon DoubleSystem::LoadIconResource(int id) {
    p_.Log.Add(L"Sys.LoadIconResource(" + std::to_wstring(id) + L")");
    return std::make_shared<DoubleIcon>(p_, L"icon" + std::to_wstring(id));
}

platform::Icon DoubleSystem::LoadIconFile(const std::wstring& path, int width, int height) {
    p_.Log.Add(L"Sys.LoadIconFile(" + path + L", " + std::to_wstring(width) + L"x" +
               std::to_wstring(height) + L")");
    // A file that won't load gives null, not an exception. Files isn't consulted, so a path
    // missing from it still yields an icon.
    if (BadIconFiles.count(path)) return nullptr;
    return std::make_shared<DoubleIcon>(p_, path);
}

std::wstring DoubleSystem::ModuleFileName() {
    p_.Log.Add(L"Sys.ModuleFileName");
    return p_.App.ExePath;
}

void DoubleSystem::ShowUnhandledException(std::exception_ptr error) {
    const std::wstring message = MessageOf(error);
    p_.FatalBoxes.push_back(message);
    p_.Log.Add(L"Sys.ApplicationError(" + message + L")");
}

uint64_t DoubleSystem::TickCount() {
    // The first reading is 1 and each further one adds 1, so code that polls until a time limit
    // finishes without waiting.
    ++Ticks;
    return Ticks;
}

// ---- DoublePlatform

DoublePlatform::DoublePlatform() = default;
// Ends the form while the log, counters and other members that its teardown writes to still exist.
DoublePlatform::~DoublePlatform() { App.DestroyForms(); }

void DoublePlatform::Post(platform::WindowHandle hwnd, uint32_t message, uintptr_t wParam,
                          std::function<void()> dispatch) {
    platform::TMsg msg{hwnd, message, wParam, 0, 0, 0, 0};
    // An empty dispatch is allowed. The message handler still sees such a message, but dispatching
    // it does nothing.
    App.Queue.push_back({msg, std::move(dispatch)});
}

void DoublePlatform::PostCloseToMainForm() {
    Post(kFormWindow, WM_CLOSE, 0, [this] { Form().Close(); });
}

void DoublePlatform::PostCloseToApplication() {
    Post(kAppWindow, WM_CLOSE, 0, [this] { Form().Close(); });
}

void DoublePlatform::PostQueryEndSession(bool* answer) {
    // The answer is set to false first, so it stays false if the close query throws. The pointer
    // is used when the message is handled and must be valid until then.
    Post(kFormWindow, WM_QUERYENDSESSION, 0, [this, answer] {
        *answer = false;
        *answer = Form().CloseQuery();
    });
}

void DoublePlatform::PostNavigateComplete() {
    Post(kPageWindow, WM_CONTROL_EVENT, 0, [this] { Browser().RaiseNavigateComplete2(); });
}

void DoublePlatform::PostWindowClosing(int16_t isChildWindow, int16_t* cancelSeen) {
    Post(kPageWindow, WM_CONTROL_EVENT, 0, [this, isChildWindow, cancelSeen] {
        // The event is raised when the message is dispatched, so the caller sees the Cancel value
        // after the loop has run.
        const int16_t cancel = Browser().RaiseWindowClosing(isChildWindow);
        if (cancelSeen) *cancelSeen = cancel;
    });
}

void DoublePlatform::PostKey(uint32_t message, uintptr_t wParam) {
    Post(kPageWindow, message, wParam,
         [this, message, wParam] { Log.Add(L"Page.Dispatch(" + Hex(message) + L", " + Hex(wParam) + L")"); });
}

void DoublePlatform::PostThrowing(const std::wstring& message) {
    // Throws at dispatch, not here, so the exception comes out of HandleMessage and tests
    // whichever loop is pumping.
    Post(kAppWindow, WM_CONTROL_EVENT + 1, 0, [message] { throw platform::Exception(message); });
}

}  // namespace dbl
