/*
 * Hosts a browser control as an in-place active COM object inside a parent window and drives it
 * through IDispatch. The constructor creates the control, gives it a site, activates it and
 * connects the event sink; Teardown undoes this in an order that also suits a half-finished
 * construction. Navigation and property reads go through dispatch_, while size changes update both
 * the site and the control from bounds_. Most COM failures during construction become exceptions
 * through OleCheck.
 */
#include "launcher/win32/win32_web_browser.h"

#include "launcher/platform/exceptions.h"
#include "launcher/win32/automation.h"
#include "launcher/win32/ole_error.h"
#include "launcher/win32/bstr.h"
#include "launcher/win32/message_record.h"
#include "launcher/win32/variant.h"

namespace win32 {

namespace {

constexpr LONG kNoVerbIndex = 0;
constexpr UINT kNavigateArgs = 5;  // URL, Flags, TargetFrameName, PostData, Headers
// IDispatch takes arguments last to first, so the URL, first of five, sits at index 4.
constexpr UINT kNavigateUrlArg = kNavigateArgs - 1;

class Win32InPlaceActiveObject : public platform::InPlaceActiveObject {
public:
    explicit Win32InPlaceActiveObject(ComPtr<IOleInPlaceActiveObject> object) : object_(std::move(object)) {}
    void TranslateAcceleratorMessage(platform::TMsg& msg) override {
        object_->TranslateAccelerator(AsMsg(msg));
    }

private:
    ComPtr<IOleInPlaceActiveObject> object_;
};

class Win32AutomationObject : public platform::AutomationObject {
public:
    explicit Win32AutomationObject(ComPtr<IDispatch> object) : object_(std::move(object)) {}
    std::unique_ptr<platform::InPlaceActiveObject> QueryInPlaceActiveObject() override {
        auto inPlace = object_.Query<IOleInPlaceActiveObject>(IID_IOleInPlaceActiveObject);
        // An object without this interface gives null, which callers must test for.
        if (!inPlace) return nullptr;
        return std::make_unique<Win32InPlaceActiveObject>(std::move(inPlace));
    }

private:
    ComPtr<IDispatch> object_;
};

// The object a VT_DISPATCH value holds, with a reference of its own; empty otherwise.
ComPtr<IDispatch> DispatchOf(const Variant& value) {
    if (value.Type() == VT_DISPATCH) return ComPtr<IDispatch>::Borrow(value.Get()->pdispVal);
    if (value.Type() == (VT_BYREF | VT_DISPATCH) && value.Get()->ppdispVal) {
        return ComPtr<IDispatch>::Borrow(*value.Get()->ppdispVal);
    }
    return {};
}

}  // namespace

Win32WebBrowser::Win32WebBrowser(HWND parent, const RECT& bounds, const platform::WebBrowserEvents& events,
                                 BrowserEventSink::ExceptionReporter reporter, const CLSID& classId)
    : bounds_(bounds) {
    site_ = ComPtr<BrowserSite>(new BrowserSite(parent, bounds));
    site_->SetHost(this);
    try {
        OleCheck(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IOleObject,
                                  object_.PutVoid()));
        // The site comes before activation, because the control asks it for its window and
        // position while DoVerb runs.
        OleCheck(object_->SetClientSite(site_.Get()));
        // Optional: a control without this interface is used as created.
        if (auto persist = object_.Query<IPersistStreamInit>(IID_IPersistStreamInit)) persist->InitNew();

        RECT position = bounds_;
        // Activation is what gives the control its window, so GetWindow below has to come after
        // it.
        OleCheck(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), kNoVerbIndex, parent, &position));
        inPlace_ = object_.Query<IOleInPlaceObject>(IID_IOleInPlaceObject);
        // Query reports a missing interface as an empty pointer; passing the code to OleCheck
        // turns that into the same exception as other failures.
        if (!inPlace_) OleCheck(E_NOINTERFACE);
        OleCheck(inPlace_->GetWindow(&handle_));
        dispatch_ = object_.Query<IDispatch>(IID_IDispatch);
        if (!dispatch_) OleCheck(E_NOINTERFACE);
        Advise(events, std::move(reporter));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so what was built is
        // released here.
        Teardown();
        throw;
    }
}

Win32WebBrowser::~Win32WebBrowser() { Teardown(); }

void Win32WebBrowser::Advise(const platform::WebBrowserEvents& events,
                             BrowserEventSink::ExceptionReporter reporter) {
    auto container = object_.Query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    if (!container) OleCheck(E_NOINTERFACE);
    OleCheck(container->FindConnectionPoint(DIID_DWebBrowserEvents2, connectionPoint_.Put()));
    sink_ = ComPtr<BrowserEventSink>(new BrowserEventSink(events, std::move(reporter)));
    OleCheck(connectionPoint_->Advise(sink_.Get(), &adviseCookie_));
}

void Win32WebBrowser::Teardown() noexcept {
    // The sink is detached first so that events fired during the shutdown no longer get through.
    // Each pointer is tested because construction may have stopped at any step.
    if (sink_) sink_->Detach();
    // A cookie of zero means that no connection was made.
    if (connectionPoint_ && adviseCookie_ != 0) connectionPoint_->Unadvise(adviseCookie_);
    adviseCookie_ = 0;
    connectionPoint_.Reset();
    sink_.Reset();
    dispatch_.Reset();
    if (inPlace_) inPlace_->InPlaceDeactivate();
    inPlace_.Reset();
    if (object_) {
        object_->Close(OLECLOSE_NOSAVE);
        // The control and its site refer to each other; clearing the site breaks that circle.
        object_->SetClientSite(nullptr);
    }
    object_.Reset();
    // The control may still hold references to the site, which must not call back into this object
    // once it is gone.
    if (site_) site_->SetHost(nullptr);
    site_.Reset();
    handle_ = nullptr;
}

void Win32WebBrowser::SetBounds(const RECT& bounds) {
    if (EqualRect(&bounds, &bounds_)) return;
    bounds_ = bounds;
    // The site is told first, so that it already has the new rectangle if the control asks for it
    // while being resized.
    site_->SetPosition(bounds_);
    if (inPlace_) inPlace_->SetObjectRects(&bounds_, &bounds_);
}

void Win32WebBrowser::SetWidth(int value) {
    RECT bounds = bounds_;
    // Left stays fixed: a left edge of 10 and a width of 300 put the right edge at 310.
    bounds.right = bounds.left + value;
    SetBounds(bounds);
}

void Win32WebBrowser::SetHeight(int value) {
    RECT bounds = bounds_;
    bounds.bottom = bounds.top + value;
    SetBounds(bounds);
}

void Win32WebBrowser::PositionRequested(const RECT&) {
    // The control asks to move or resize itself; it stays where the form puts it.
    if (inPlace_) inPlace_->SetObjectRects(&bounds_, &bounds_);
}

void Win32WebBrowser::Navigate(const std::wstring& URL) {
    Variant url;
    url.Get()->vt = VT_BSTR;
    // Detach hands the string to the variant, which frees it when it goes out of scope, after the
    // call.
    url.Get()->bstrVal = Bstr(URL).Detach();
    Variant null;
    null.SetNull();

    // One null variant, by reference, in each optional place.
    VARIANTARG args[kNavigateArgs];
    for (UINT i = 0; i < kNavigateUrlArg; ++i) {
        VariantInit(&args[i]);
        args[i].vt = VT_BYREF | VT_VARIANT;
        args[i].pvarVal = null.Get();
    }
    // A plain copy of the structure, so args must not be cleared as well: that would free the
    // string twice.
    args[kNavigateUrlArg] = *url.Get();  // borrowed; url owns the string
    InvokeMethod(dispatch_.Get(), kDispIdNavigate, args, kNavigateArgs);
}

int16_t Win32WebBrowser::Busy() {
    Variant value;
    GetProperty(dispatch_.Get(), kDispIdBusy, value);
    // A true VARIANT_BOOL is -1, not 1, so test the result against zero.
    if (value.Type() == VT_BOOL) return value.Get()->boolVal;
    Variant converted;
    OleCheck(VariantChangeType(converted.Put(), value.Get(), 0, VT_BOOL));
    return converted.Get()->boolVal;
}

std::wstring Win32WebBrowser::DocumentTitle() {
    Variant document;
    GetProperty(dispatch_.Get(), kDispIdDocument, document);
    ComPtr<IDispatch> documentObject = DispatchOf(document);
    // The property may hold no object, and then there is no title to ask for.
    if (!documentObject) throw platform::EOleError(L"The browser control has no document");
    Variant title;
    // Title is looked up by name at run time, so this works with whatever document object offers
    // such a member.
    GetMemberByName(documentObject.Get(), L"Title", title);
    return VariantToText(title);
}

std::unique_ptr<platform::AutomationObject> Win32WebBrowser::Application() {
    Variant value;
    GetProperty(dispatch_.Get(), kDispIdApplication, value);
    ComPtr<IDispatch> application = DispatchOf(value);
    // Unlike DocumentTitle, a missing object is answered with null and not with an exception.
    if (!application) return nullptr;
    return std::make_unique<Win32AutomationObject>(std::move(application));
}

}  // namespace win32
