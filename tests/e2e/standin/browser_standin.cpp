/*
 * Plays the part of the web browser control in end-to-end tests: a host embeds it, navigates it
 * and receives its events, and the log records what happened. Navigate, Navigate2 and Invoke all
 * lead to StartNavigation, which turns the URL into a PageBehaviour and starts a run of steps on a
 * message-only window. Each step fires NavigateComplete2, and the last one ends loading; timers on
 * that window end the busy time or fire WindowClosing. The in-place window is independent of this:
 * DoVerb creates it through the host's site and InPlaceDeactivate destroys it. Both windows hold
 * an uncounted pointer to the object, so the destructor destroys them.
 */
#include "browser_standin.h"

#include <string>

#include <exdispid.h>

#include "document_object.h"
#include "module_count.h"
#include "standin_log.h"
#include "tests/e2e/common/web_browser_member_ids.h"

namespace standin {
namespace {

using e2e::kApplicationId;
using e2e::kBusyId;
using e2e::kDocumentId;
using e2e::kNavigateId;

// The URL plus flags, target, postData and headers. Invoke rejects more than this and sizes its
// array of optional arguments as one less.
constexpr UINT kNavigateArgs = 5;
// OLEMISC_SETCLIENTSITEFIRST asks the container to call SetClientSite before it initialises the
// control.
constexpr DWORD kMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                              OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

constexpr wchar_t kWindowClass[] = L"StandinBrowserWindow";
constexpr wchar_t kEventWindowClass[] = L"StandinBrowserEvents";
constexpr UINT kStepMessage = WM_APP + 1;  // wParam navigation number, lParam completion step
// OnTimer tells the timers apart by these ids. They must differ, because SetTimer with an id
// already in use on the window replaces that timer.
constexpr UINT_PTR kBusyTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;
constexpr COLORREF kPageColour = RGB(255, 255, 255);

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// Gives null until the pointer is stored, which happens after CreateWindowExW has returned.
// Messages sent during creation therefore have no owner, and both window procedures check for
// that.
BrowserStandin* Owner(HWND window) {
    return reinterpret_cast<BrowserStandin*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    BrowserStandin* owner = Owner(window);
    if (owner && message == kStepMessage) {
        // A host's event handler may release its last reference during the step. This extra one
        // keeps the members that OnStep reads after the event alive; the object may be deleted in
        // the Release below, so owner is not used after it.
        owner->AddRef();
        owner->OnStep(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        owner->Release();
        return 0;
    }
    if (owner && message == WM_TIMER) {
        // The same guard for timers: FireWindowClosing still reads window_ after the host's
        // handler has returned.
        owner->AddRef();
        owner->OnTimer(wParam);
        owner->Release();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK PageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        // With no owner the window is still validated, or Windows would go on generating WM_PAINT
        // for it.
        if (BrowserStandin* owner = Owner(window)) owner->Paint(window);
        else ValidateRect(window, nullptr);
        return 0;
    case WM_GETDLGCODE:
        // If the host is a dialog, this makes its dialog manager leave Tab, the arrows and other
        // keys to this window instead of using them for navigation.
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        // A key logged here was dispatched to the window, while TranslateAccelerator logs a key
        // the host offered first. Together they show which way a key went.
        Log("WindowKey msg=%s wParam=0x%lx", DescribeMessage(message).c_str(), static_cast<unsigned long>(wParam));
        return 0;
    case WM_SETFOCUS:
        Log("WindowFocus");
        return 0;
    case WM_LBUTTONDOWN:
        // A click does not give a child window the focus by itself.
        SetFocus(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterClasses() {
    // The initialiser of a function's static runs once, so later instances skip the registration,
    // which would fail for a class name already registered.
    static const bool registered = [] {
        WNDCLASSW page = {};
        page.lpfnWndProc = PageWindowProc;
        page.hInstance = ModuleInstance();
        page.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        page.lpszClassName = kWindowClass;
        RegisterClassW(&page);
        WNDCLASSW events = {};
        events.lpfnWndProc = EventWindowProc;
        events.hInstance = ModuleInstance();
        events.lpszClassName = kEventWindowClass;
        RegisterClassW(&events);
        return true;
    }();
    (void)registered;
}

}  // namespace

BrowserStandin::BrowserStandin() : events_(*this) {
    ModuleAddRef();
    RegisterClasses();
    // A message-only window is invisible but still receives posts and timers. It belongs to the
    // creating thread, so posted steps run only while that thread pumps messages.
    eventWindow_ = CreateWindowExW(0, kEventWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   ModuleInstance(), nullptr);
    SetWindowLongPtrW(eventWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The real control lives in the creating thread's single-threaded apartment.
    HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The result shows what the thread had before: S_FALSE means it was already single-threaded,
    // S_OK that COM was not initialised until this call, and a failure is logged as multithreaded.
    Log("Created thread=%lu apartment=%s", GetCurrentThreadId(),
        apartment == S_FALSE ? "sta" : apartment == S_OK ? "none" : "mta");
    // S_OK and S_FALSE both need a matching CoUninitialize; a failed call does not.
    if (SUCCEEDED(apartment)) CoUninitialize();
}

BrowserStandin::~BrowserStandin() {
    // Covers a host that releases the object without deactivating it. Destroying the event window
    // also ends its timers and leaves pending steps without a window, so they cannot reach the
    // deleted object.
    if (window_) DestroyWindow(window_);
    if (eventWindow_) DestroyWindow(eventWindow_);
    Log("Destroyed");
    ModuleRelease();
}

HRESULT BrowserStandin::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The object inherits IUnknown along several paths, and COM identity needs the same IUnknown
    // pointer for each request, so it is fixed to the IWebBrowser2 one. IOleWindow is likewise
    // reachable through both in-place interfaces and is taken from IOleInPlaceObject.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IWebBrowser) ||
        IsEqualIID(iid, IID_IWebBrowserApp) || IsEqualIID(iid, IID_IWebBrowser2))
        *out = static_cast<IWebBrowser2*>(this);
    else if (IsEqualIID(iid, IID_IOleObject)) *out = static_cast<IOleObject*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject))
        *out = static_cast<IOleInPlaceObject*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceActiveObject)) *out = static_cast<IOleInPlaceActiveObject*>(this);
    else if (IsEqualIID(iid, IID_IConnectionPointContainer)) *out = static_cast<IConnectionPointContainer*>(this);
    else if (IsEqualIID(iid, IID_IPersist) || IsEqualIID(iid, IID_IPersistStreamInit))
        *out = static_cast<IPersistStreamInit*>(this);
    if (!*out) {
        wchar_t name[40] = {};
        StringFromGUID2(iid, name, 40);
        Log("QueryInterface iid=%s -> E_NOINTERFACE", Utf8(name).c_str());
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG BrowserStandin::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG BrowserStandin::Release() {
    // The count is returned from a local, because refs_ is gone once the object has been deleted.
    LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// --- automation -------------------------------------------------------------------

HRESULT BrowserStandin::GetTypeInfoCount(UINT* count) {
    // Zero tells callers that there is no type information, in line with GetTypeInfo returning
    // E_NOTIMPL.
    if (count) *count = 0;
    return S_OK;
}

HRESULT BrowserStandin::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    struct Member {
        const wchar_t* name;
        DISPID id;
    };
    static const Member members[] = {{L"Navigate", kNavigateId}, {L"Application", kApplicationId},
                                     {L"Document", kDocumentId}, {L"Busy", kBusyId}};
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (const Member& member : members) {
        if (_wcsicmp(names[0], member.name) == 0) {
            ids[0] = member.id;
            Log("GetIDsOfNames name=%s -> %ld", Utf8(names[0]).c_str(), member.id);
            // Names after the first stand for arguments, and none of those are known. Asking for
            // Navigate and one argument name sets ids[0] to the id of Navigate, leaves ids[1] at
            // DISPID_UNKNOWN and returns DISP_E_UNKNOWNNAME.
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    Log("GetIDsOfNames name=%s -> DISP_E_UNKNOWNNAME", Utf8(names[0]).c_str());
    return DISP_E_UNKNOWNNAME;
}

HRESULT BrowserStandin::Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT*) {
    UINT args = params ? params->cArgs : 0;
    // Tested as a bit, because late-bound callers may combine DISPATCH_METHOD with
    // DISPATCH_PROPERTYGET.
    bool get = (flags & DISPATCH_PROPERTYGET) != 0;
    if (result) VariantInit(result);
    if (id == kBusyId && get) {
        bool busy = IsBusy();
        Log("Busy via=Invoke flags=0x%x args=%u -> %s", flags, args, YesNo(busy));
        if (result) {
            result->vt = VT_BOOL;
            result->boolVal = busy ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    }
    if ((id == kDocumentId || id == kApplicationId) && get) {
        IDispatch* object = nullptr;
        if (id == kDocumentId) {
            object = document_.Get();
            Log("Document via=Invoke flags=0x%x args=%u -> %s", flags, args, object ? "object" : "null");
        } else {
            object = static_cast<IWebBrowser2*>(this);
            Log("Application via=Invoke flags=0x%x args=%u -> self", flags, args);
        }
        if (result) {
            result->vt = VT_DISPATCH;
            result->pdispVal = object;
            // The result carries its own reference, which the caller drops with VariantClear. A
            // missing document is still a success: VT_DISPATCH with a null pointer.
            if (object) object->AddRef();
        }
        return S_OK;
    }
    if (id == kNavigateId && (flags & DISPATCH_METHOD)) {
        // A null params counts as zero arguments and stops here too, so params can be dereferenced
        // below and args - 1 cannot wrap around.
        if (args == 0 || args > kNavigateArgs) return DISP_E_BADPARAMCOUNT;
        // Arguments arrive last first: rgvarg[args - 1] is the URL.
        VARIANT* url = &params->rgvarg[args - 1];
        while (url->vt == (VT_BYREF | VT_VARIANT)) url = url->pvarVal;
        if (url->vt != VT_BSTR) {
            Log("Navigate via=Invoke url=%s -> DISP_E_TYPEMISMATCH", DescribeVariant(url).c_str());
            return DISP_E_TYPEMISMATCH;
        }
        VARIANT* optional[kNavigateArgs - 1] = {};
        // Puts the remaining arguments back in declared order. With three arguments the URL is
        // rgvarg[2], optional[0] (flags) is rgvarg[1], optional[1] (target) is rgvarg[0], and
        // postData and headers stay null.
        for (UINT i = 1; i < args; ++i) optional[i - 1] = &params->rgvarg[args - 1 - i];
        HRESULT hr = StartNavigation(url->bstrVal ? url->bstrVal : L"", "Invoke", optional[0], optional[1],
                                     optional[2], optional[3]);
        if (FAILED(hr)) {
            // As the type library's dispatch reports a failing method.
            if (exception) {
                *exception = {};
                // The real failure code travels in scode, whereas a caller of Navigate gets the
                // same code as the return value.
                exception->scode = hr;
            }
            return DISP_E_EXCEPTION;
        }
        return S_OK;
    }
    Log("Invoke id=%ld flags=0x%x args=%u lcid=0x%lx -> DISP_E_MEMBERNOTFOUND", id, flags, args,
        static_cast<unsigned long>(lcid));
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT BrowserStandin::Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* postData, VARIANT* headers) {
    // A null BSTR is by convention an empty string, so it is navigated to as one and not rejected.
    return StartNavigation(url ? url : L"", "vtable", flags, target, postData, headers);
}

HRESULT BrowserStandin::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* postData,
                                  VARIANT* headers) {
    while (url && url->vt == (VT_BYREF | VT_VARIANT)) url = url->pvarVal;
    // A null pointer and a variant that is not a string after following the references are both
    // refused before anything is logged or changed.
    if (!url || url->vt != VT_BSTR) return E_INVALIDARG;
    return StartNavigation(url->bstrVal ? url->bstrVal : L"", "Navigate2", flags, target, postData, headers);
}

HRESULT BrowserStandin::get_Application(IDispatch** out) {
    if (!out) return E_POINTER;
    Log("Application via=vtable -> self");
    *out = static_cast<IWebBrowser2*>(this);
    AddRef();
    return S_OK;
}

HRESULT BrowserStandin::get_Document(IDispatch** out) {
    // StartNavigation leaves document_ alone, so until step 0 of a new navigation this still gives
    // the previous page's document. With no document the call succeeds and gives null.
    if (!out) return E_POINTER;
    *out = document_.Get();
    Log("Document via=vtable -> %s", *out ? "object" : "null");
    if (*out) (*out)->AddRef();
    return S_OK;
}

HRESULT BrowserStandin::get_Busy(VARIANT_BOOL* out) {
    if (!out) return E_POINTER;
    bool busy = IsBusy();
    Log("Busy via=vtable -> %s", YesNo(busy));
    *out = busy ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

// Either cause is enough. With busyMs at 500 and no frames, loading_ clears at step 0, yet Busy
// stays true until the timer fires about 500 ms after the navigation started.
bool BrowserStandin::IsBusy() const { return loading_ || busyHeld_; }

// --- navigation and its events ------------------------------------------------------

HRESULT BrowserStandin::StartNavigation(const std::wstring& url, const char* via, VARIANT* flags, VARIANT* target,
                                        VARIANT* postData, VARIANT* headers) {
    // By reference (as through Invoke) the variant that counts is the one referred to.
    auto target_of = [](VARIANT* v) { return v && v->vt == (VT_BYREF | VT_VARIANT) ? v->pvarVal : v; };
    VARIANT* first = target_of(flags);
    // True only if all four optional arguments refer to one and the same variant, as when a host
    // passes a single empty variant four times. Null flags give false.
    bool same = first && first == target_of(target) && first == target_of(postData) && first == target_of(headers);
    Log("Navigate via=%s url=%s flags=%s target=%s postData=%s headers=%s sameVariant=%s", via, Utf8(url).c_str(),
        DescribeVariant(flags).c_str(), DescribeVariant(target).c_str(), DescribeVariant(postData).c_str(),
        DescribeVariant(headers).c_str(), YesNo(same));
    // Taken before page_ is replaced, since the page being left can refuse the navigation or
    // change how it completes.
    const HRESULT leaveRefuse = page_.leaveRefuse;
    const Completion leaveCompletion = page_.leaveCompletion;
    PageBehaviour next = ReadPageBehaviour(url);
    HRESULT refuse = FAILED(leaveRefuse) ? leaveRefuse : next.refuse;
    // A refusal by the page being left wins over one by the new page. Nothing has changed yet at
    // this point, so the current page keeps its number, timers and pending steps.
    if (FAILED(refuse)) {
        Log("NavigateRefused hr=0x%08lx", static_cast<unsigned long>(refuse));
        return refuse;
    }
    // Posted is the neutral value here: any other choice made by the page being left overrides the
    // new page's own.
    if (leaveCompletion != Completion::Posted) next.completion = leaveCompletion;
    page_ = std::move(next);
    // From here on, steps posted for the previous navigation no longer match and OnStep drops
    // them.
    ++navigation_;
    completions_ = 0;
    loading_ = true;  // a page that never completes stays loading, so Busy stays true
    busyHeld_ = page_.busyMs > 0;
    // The old page's timers must not act on the new one, for instance by closing it or by ending
    // its busy time too soon.
    KillTimer(eventWindow_, kCloseTimer);
    KillTimer(eventWindow_, kBusyTimer);
    if (page_.busyMs > 0) SetTimer(eventWindow_, kBusyTimer, static_cast<UINT>(page_.busyMs), nullptr);
    // Early runs step 0 inside this call, so the host's handler runs before Navigate returns.
    // Posted leaves it to the message loop. With any other value no step starts.
    if (page_.completion == Completion::Early) {
        Log("CompletingBeforeNavigateReturns");
        OnStep(navigation_, 0);
    } else if (page_.completion == Completion::Posted) {
        PostMessageW(eventWindow_, kStepMessage, navigation_, 0);
    }
    Log("NavigateReturns hr=0x00000000");
    return S_OK;
}

void BrowserStandin::OnStep(UINT navigation, UINT step) {
    if (navigation != navigation_) {
        Log("StaleStep navigation=%u step=%u", navigation, step);
        return;
    }
    if (step == 0) {
        // Set before the event fires, so that a handler asking for Document gets the new page's
        // object.
        document_ = page_.document == DocumentKind::None
                        ? testcom::ComPtr<IDispatch>()
                        : testcom::ComPtr<IDispatch>(new DocumentObject(page_.title, page_.document == DocumentKind::Titled));
        if (window_) InvalidateRect(window_, nullptr, TRUE);
    }
    // Step 0 is the page itself and the later steps are its frames. With frames at 2, steps 0, 1
    // and 2 run and step 2 is the last, giving three events; with 0, step 0 is the last.
    bool last = static_cast<int>(step) >= page_.frames;
    // Cleared before the event, so a handler of the last event reads Busy as false unless the busy
    // time is still running.
    if (last) loading_ = false;
    FireNavigateComplete(step);
    if (navigation != navigation_) return;  // the handler navigated elsewhere
    // Posting the next step, not looping, lets the host handle messages or navigate away between
    // two events.
    if (!last) {
        PostMessageW(eventWindow_, kStepMessage, navigation_, step + 1);
    } else if (page_.closeAfterMs >= 0) {
        // The delay counts from the last completion. Zero still asks for a close; a negative value
        // means none.
        SetTimer(eventWindow_, kCloseTimer, static_cast<UINT>(page_.closeAfterMs), nullptr);
    }
}

void BrowserStandin::OnTimer(UINT_PTR timer) {
    // Windows timers repeat until killed, and each of these is meant to act once.
    KillTimer(eventWindow_, timer);
    if (timer == kBusyTimer) {
        busyHeld_ = false;
        Log("BusyTimeOver busy=%s", YesNo(IsBusy()));
    } else if (timer == kCloseTimer) {
        FireWindowClosing();
    }
}

void BrowserStandin::FireNavigateComplete(UINT step) {
    std::wstring url = page_.url;
    // Gives each frame its own URL: step 2 of a page adds #frame2 to the page's URL.
    if (step > 0) url += L"#frame" + std::to_wstring(step);
    testcom::Variant urlValue;
    urlValue.Get()->vt = VT_BSTR;
    urlValue.Get()->bstrVal = SysAllocString(url.c_str());
    // Dispatch arguments are stored last first, so pDisp is args[1] and URL is args[0]. Both are
    // borrowed and must not be cleared here: pDisp has no added reference, and URL points into
    // urlValue, which lives until the function ends.
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[1].vt = VT_DISPATCH;  // pDisp: the browser object of the page or frame
    args[1].pdispVal = static_cast<IWebBrowser2*>(this);
    args[0].vt = VT_BYREF | VT_VARIANT;  // URL
    args[0].pvarVal = urlValue.Get();
    DISPPARAMS params = {args, nullptr, 2, 0};
    ++completions_;
    Log("Event NavigateComplete2 url=%s frame=%u completion=%d busy=%s", Utf8(url).c_str(), step, completions_,
        YesNo(IsBusy()));
    events_.Fire("NavigateComplete2", DISPID_NAVIGATECOMPLETE2, params);
}

void BrowserStandin::FireWindowClosing() {
    // Passed by reference, so the handler's answer can be read back after Fire. It starts as
    // false, which lets the close go ahead if no handler touches it.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[1].vt = VT_BOOL;  // IsChildWindow
    args[1].boolVal = page_.closeIsChild ? VARIANT_TRUE : VARIANT_FALSE;
    args[0].vt = VT_BYREF | VT_BOOL;  // Cancel
    args[0].pboolVal = &cancel;
    DISPPARAMS params = {args, nullptr, 2, 0};
    Log("Event WindowClosing isChild=%s", YesNo(page_.closeIsChild));
    events_.Fire("WindowClosing", DISPID_WINDOWCLOSING, params);
    Log("WindowClosingCancel value=0x%04x", static_cast<unsigned>(static_cast<unsigned short>(cancel)));
    if (!cancel && window_) {
        // Not held back: the control closes its window, as the page asked.
        Log("WindowClosedByPage");
        // The window is hidden but not destroyed, so the object stays in-place active until
        // InPlaceDeactivate.
        ShowWindow(window_, SW_HIDE);
    }
}

// --- OLE object and in-place activation --------------------------------------------

HRESULT BrowserStandin::SetClientSite(IOleClientSite* site) {
    Log("SetClientSite site=%s", site ? "object" : "null");
    // Null is accepted and clears the site; DoVerb then fails with E_UNEXPECTED when asked to
    // activate without a site of its own.
    clientSite_ = testcom::ComPtr<IOleClientSite>::Borrow(site);
    return S_OK;
}

HRESULT BrowserStandin::GetClientSite(IOleClientSite** out) {
    if (!out) return E_POINTER;
    *out = clientSite_.Get();
    if (*out) (*out)->AddRef();
    return S_OK;
}

HRESULT BrowserStandin::SetHostNames(LPCOLESTR app, LPCOLESTR object) {
    Log("SetHostNames app=%s object=%s", Utf8(app).c_str(), Utf8(object).c_str());
    return S_OK;
}

HRESULT BrowserStandin::Close(DWORD saveOption) {
    Log("Close saveOption=%lu", static_cast<unsigned long>(saveOption));
    // Deactivation comes first, while the site can still be told, and then the event sinks are let
    // go.
    InPlaceDeactivate();
    events_.DropAll();
    return S_OK;
}

HRESULT BrowserStandin::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) {
    Log("DoVerb verb=%ld site=%s parent=%p rect=%s", verb, site ? "object" : "null", static_cast<void*>(parent),
        position ? DescribeRect(*position).c_str() : "none");
    switch (verb) {
    case OLEIVERB_INPLACEACTIVATE:
        // A site passed with the verb takes precedence over the one from SetClientSite.
        return ActivateInPlace(site ? site : clientSite_.Get(), false);
    case OLEIVERB_SHOW:
    case OLEIVERB_UIACTIVATE:
        return ActivateInPlace(site ? site : clientSite_.Get(), true);
    case OLEIVERB_HIDE:
        if (window_) ShowWindow(window_, SW_HIDE);
        return S_OK;
    default:
        return E_NOTIMPL;
    }
}

HRESULT BrowserStandin::ActivateInPlace(IOleClientSite* site, bool uiActivate) {
    if (!site) return E_UNEXPECTED;
    // A non-null window_ is what marks the object as active, so a repeated verb does not create a
    // second window.
    if (!window_) {
        testcom::ComPtr<IOleInPlaceSite> inPlace;
        if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, inPlace.PutVoid())) || !inPlace) {
            Log("InPlaceActivate -> site has no IOleInPlaceSite");
            return E_NOINTERFACE;
        }
        HRESULT can = inPlace->CanInPlaceActivate();
        // S_FALSE is how a site says no, and it is a success code, so FAILED would miss it.
        if (can != S_OK) {
            Log("InPlaceActivate -> CanInPlaceActivate hr=0x%08lx", static_cast<unsigned long>(can));
            return E_FAIL;
        }
        inPlace->OnInPlaceActivate();
        HWND parent = nullptr;
        HRESULT hr = inPlace->GetWindow(&parent);
        testcom::ComPtr<IOleInPlaceFrame> frame;
        testcom::ComPtr<IOleInPlaceUIWindow> uiWindow;
        RECT position = {};
        RECT clip = {};
        OLEINPLACEFRAMEINFO frameInfo = {};
        // The size has to be filled in before the call, as the site can use it to tell which
        // structure it was given.
        frameInfo.cb = sizeof frameInfo;
        HRESULT contextHr = inPlace->GetWindowContext(frame.Put(), uiWindow.Put(), &position, &clip, &frameInfo);
        if (FAILED(hr) || !parent || FAILED(contextHr)) {
            Log("InPlaceActivate -> GetWindow hr=0x%08lx parent=%p GetWindowContext hr=0x%08lx",
                static_cast<unsigned long>(hr), static_cast<void*>(parent), static_cast<unsigned long>(contextHr));
            // The site has already been told of the activation, so it has to be told that it
            // ended.
            inPlace->OnInPlaceDeactivate();
            return E_FAIL;
        }
        // The position is in the parent's client coordinates and is turned into a size: left 10,
        // top 20, right 110, bottom 70 gives a window of 100 by 50.
        window_ = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                  position.left, position.top, position.right - position.left,
                                  position.bottom - position.top, parent, nullptr, ModuleInstance(), nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        RECT parentClient = {};
        GetClientRect(parent, &parentClient);
        Log("InPlaceActivate parent=%p window=%p rect=%s parentClient=%s", static_cast<void*>(parent),
            static_cast<void*>(window_), DescribeRect(position).c_str(), DescribeRect(parentClient).c_str());
        // Kept only after a successful activation, for InPlaceDeactivate to notify and release.
        inPlaceSite_ = std::move(inPlace);
        if (uiActivate) {
            inPlaceSite_->OnUIActivate();
            // Gives the host the object to which it passes keys through TranslateAccelerator. The
            // frame and the document window are both optional.
            if (frame) frame->SetActiveObject(this, L"");
            if (uiWindow) uiWindow->SetActiveObject(this, L"");
            SetFocus(window_);
            Log("UIActivate");
        }
    } else {
        Log("InPlaceActivate already active window=%p", static_cast<void*>(window_));
        if (uiActivate) SetFocus(window_);
    }
    return S_OK;
}

HRESULT BrowserStandin::GetUserClassID(CLSID* out) {
    if (!out) return E_POINTER;
    *out = CLSID_WebBrowser;
    return S_OK;
}

HRESULT BrowserStandin::SetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    Log("SetExtent aspect=%lu size=%ldx%ld", static_cast<unsigned long>(aspect), size->cx, size->cy);
    extent_ = *size;
    return S_OK;
}

HRESULT BrowserStandin::GetExtent(DWORD, SIZEL* size) {
    if (!size) return E_POINTER;
    *size = extent_;
    return S_OK;
}

HRESULT BrowserStandin::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = kMiscStatus;
    return S_OK;
}

HRESULT BrowserStandin::GetWindow(HWND* out) {
    if (!out) return E_POINTER;
    *out = window_;
    return window_ ? S_OK : E_FAIL;
}

HRESULT BrowserStandin::InPlaceDeactivate() {
    Log("InPlaceDeactivate active=%s", YesNo(window_ != nullptr));
    if (!window_) return S_OK;
    DestroyWindow(window_);
    // Cleared before the site is notified, so a call back into this method from the site finds
    // nothing left to do.
    window_ = nullptr;
    if (inPlaceSite_) inPlaceSite_->OnInPlaceDeactivate();
    inPlaceSite_.Reset();
    return S_OK;
}

HRESULT BrowserStandin::UIDeactivate() {
    Log("UIDeactivate");
    return S_OK;
}

HRESULT BrowserStandin::SetObjectRects(LPCRECT position, LPCRECT clip) {
    if (!position) return E_POINTER;
    Log("SetObjectRects rect=%s clip=%s", DescribeRect(*position).c_str(), clip ? DescribeRect(*clip).c_str() : "none");
    if (window_)
        MoveWindow(window_, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    return S_OK;
}

HRESULT BrowserStandin::TranslateAccelerator(LPMSG message) {
    if (!message) return E_INVALIDARG;
    Log("TranslateAccelerator msg=%s wParam=0x%lx", DescribeMessage(message->message).c_str(),
        static_cast<unsigned long>(message->wParam));
    // S_FALSE means the key was not used, so the host goes on to translate and dispatch it.
    return S_FALSE;
}

HRESULT BrowserStandin::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
        wchar_t name[40] = {};
        StringFromGUID2(iid, name, 40);
        Log("FindConnectionPoint iid=%s -> CONNECT_E_NOCONNECTION", Utf8(name).c_str());
        return CONNECT_E_NOCONNECTION;
    }
    Log("FindConnectionPoint iid=DWebBrowserEvents2");
    *out = &events_;
    // The connection point is a member, so the pointer handed out points inside this object and
    // needs its own reference.
    events_.AddRef();
    return S_OK;
}

HRESULT BrowserStandin::GetClassID(CLSID* out) { return GetUserClassID(out); }

HRESULT BrowserStandin::InitNew() {
    Log("InitNew");
    return S_OK;
}

void BrowserStandin::Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(kPageColour);
    FillRect(dc, &client, brush);
    // BeginPaint owns the device context, but the brush belongs to this method and would leak on
    // each repaint.
    DeleteObject(brush);
    std::wstring text = L"stand-in page: " + page_.title + L"\n" + page_.url;
    // DT_NOPREFIX keeps an ampersand in a URL visible; otherwise it would underline the next
    // character.
    DrawTextW(dc, text.c_str(), -1, &client, DT_LEFT | DT_TOP | DT_NOPREFIX);
    EndPaint(window, &paint);
}

}  // namespace standin
