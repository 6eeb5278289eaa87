// A tiny host for the browser control: creates it under its CLSID, gives it a site,
// activates it in place, sinks its events, navigates, pumps messages and says what it
// saw on stdout. Runs against the stand-in control or against Wine's own.
#include <cstdlib>
#include <cwchar>
#include <string>

#include <windows.h>
#include <exdisp.h>
#include <ocidl.h>
#include <ole2.h>

#include "host_event_sink.h"
#include "host_output.h"
#include "host_site.h"
#include "host_state.h"
#include "tests/e2e/common/com_owners.h"
#include "tests/e2e/common/web_browser_member_ids.h"

using testcom::ComPtr;

namespace host {
namespace {

using e2e::kBusyId;
using e2e::kDocumentId;
using e2e::kNavigateId;

// Navigate takes the URL and four optional arguments.
constexpr UINT kNavigateArgs = 5;
// The size wanted for the client area; Run adds the borders and the caption to it.
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;
// WM_TIMER brings the timer's ID in wParam, which tells the busy poll from the end of the run.
constexpr UINT_PTR kBusyTimer = 1;
constexpr UINT kBusyPollMs = 20;
constexpr UINT_PTR kEndTimer = 2;
constexpr int kExitSetupFailed = 2;
constexpr wchar_t kWindowClass[] = L"StandinHostWindow";
constexpr wchar_t kWindowTitle[] = L"standin host";

// Global because the window procedure is given no context of its own; Run, the options and the
// event sink share it.
HostState g_state;
// The last value seen by the poll. It starts as false, so the first change is reported when the
// browser becomes busy.
bool g_lastBusy = false;

// Reads a property without arguments. The result belongs to the caller, which must initialise it
// before the call and clear it afterwards.
HRESULT InvokeGet(IWebBrowser2* browser, DISPID id, VARIANT* result) {
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    return browser->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result, nullptr, nullptr);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // The window gets WM_SIZE while it is being created, before there is a browser to resize.
        if (g_state.browser) {
            ComPtr<IOleInPlaceObject> inPlace;
            if (SUCCEEDED(g_state.browser->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) {
                RECT client;
                GetClientRect(window, &client);
                inPlace->SetObjectRects(&client, &client);
            }
        }
        return 0;
    case WM_TIMER:
        if (wParam == kBusyTimer && g_state.browser) {
            bool busy = ReadBusy(g_state);
            if (busy != g_lastBusy) Say("busy changed to %s", busy ? "yes" : "no");
            g_lastBusy = busy;
        } else if (wParam == kEndTimer) {
            Say("run time over");
            PostQuitMessage(0);
        }
        return 0;
    // TRUE agrees to the end of the session; WM_ENDSESSION then tells the outcome.
    case WM_QUERYENDSESSION:
        Say("got WM_QUERYENDSESSION lParam=0x%lx", static_cast<unsigned long>(lParam));
        return TRUE;
    case WM_ENDSESSION:
        Say("got WM_ENDSESSION wParam=%u lParam=0x%lx", static_cast<unsigned>(wParam), static_cast<unsigned long>(lParam));
        return 0;
    // Not left to DefWindowProcW, which would destroy the window at once; the loop ends first, and
    // Run can close the control while its parent still exists.
    case WM_CLOSE:
        Say("got WM_CLOSE");
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Fills g_state from the command line. An unknown option, a missing value or an absent URL gives
// false, though options read before the failure stay set.
bool ParseOptions(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        std::wstring option = argv[i];
        std::wstring value = i + 1 < argc ? argv[i + 1] : L"";
        // Flags take no value, so only one argument is consumed. With "--via-invoke --url U", i is
        // 1 for the flag, then 2 for the option, and moves to 3 past its value.
        if (option == L"--via-invoke" || option == L"--poll-busy") {
            (option == L"--via-invoke" ? g_state.viaInvoke : g_state.pollBusy) = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        ++i;
        // Numbers are read leniently: run-ms text without digits gives 0. The key is parsed with
        // base 0, so 0x74 and 116 name the same one. Any cancel value but "yes" counts as no.
        if (option == L"--url") g_state.url = value;
        else if (option == L"--then-url") g_state.thenUrl = value;
        else if (option == L"--cancel") g_state.cancelClosing = value == L"yes";
        else if (option == L"--run-ms") g_state.runMs = _wtoi(value.c_str());
        else if (option == L"--post-key") g_state.postKey = static_cast<UINT>(wcstoul(value.c_str(), nullptr, 0));
        else return false;
    }
    return !g_state.url.empty();
}

// Every message for the control's windows goes to its accelerator handling first,
// as a host's message hook does.
void ForwardToControl(MSG& message, HWND control) {
    // The focus may be in a window nested inside the control, so descendants count as well.
    if (!control || (message.hwnd != control && !IsChild(control, message.hwnd))) return;
    // Only keyboard messages go on to the accelerator handling; mouse, paint and timer messages
    // stop here.
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return;
    ComPtr<IOleInPlaceActiveObject> active;
    if (SUCCEEDED(g_state.browser->QueryInterface(IID_IOleInPlaceActiveObject, active.PutVoid())) && active) {
        HRESULT hr = active->TranslateAccelerator(&message);
        Say("TranslateAccelerator msg=0x%04x wParam=0x%lx hr=0x%08lx", message.message,
            static_cast<unsigned long>(message.wParam), static_cast<unsigned long>(hr));
    }
}

// Runs the whole life of the control: create, set the site, activate, advise, navigate, pump
// messages, then undo it in turn. Only a failure to create the control or to get IWebBrowser2
// stops it early; later results are logged and the run continues.
int Run() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);
    RECT frame = {0, 0, kClientWidth, kClientHeight};
    // The rectangle grows outwards, so left and top become negative and the outer size has to be
    // taken as a difference.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowExW(0, kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);

    ComPtr<IOleObject> object;
    HRESULT hr = CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, object.PutVoid());
    Say("created hr=0x%08lx", static_cast<unsigned long>(hr));
    if (FAILED(hr)) return kExitSetupFailed;
    ComPtr<IWebBrowser2> browser;
    hr = object->QueryInterface(IID_IWebBrowser2, browser.PutVoid());
    if (FAILED(hr)) return kExitSetupFailed;
    // A borrowed pointer, kept alive by the local ComPtr. It is set before activation so that a
    // resize can already reach the control.
    g_state.browser = browser.Get();

    ComPtr<HostSite> site(new HostSite(window));
    // The site comes before DoVerb, because activation asks it for the parent window and the
    // rectangles.
    hr = object->SetClientSite(site.Get());
    Say("SetClientSite hr=0x%08lx", static_cast<unsigned long>(hr));
    RECT client;
    GetClientRect(window, &client);
    hr = object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, window, &client);
    Say("DoVerb hr=0x%08lx", static_cast<unsigned long>(hr));
    HWND control = nullptr;
    ComPtr<IOleInPlaceObject> inPlace;
    if (SUCCEEDED(object->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) inPlace->GetWindow(&control);
    Say("control window=%s", control ? "yes" : "no");

    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    ComPtr<HostEventSink> sink(new HostEventSink(g_state));
    DWORD cookie = 0;
    hr = object->QueryInterface(IID_IConnectionPointContainer, container.PutVoid());
    // Each step needs the one before, so hr keeps the first failure and the line below reports it.
    if (SUCCEEDED(hr)) hr = container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Put());
    if (SUCCEEDED(hr)) hr = point->Advise(sink.Get(), &cookie);
    Say("Advise hr=0x%08lx", static_cast<unsigned long>(hr));

    ShowWindow(window, SW_SHOWNORMAL);
    // Gives the control the keyboard focus, so that typed keys arrive at its window and pass
    // through ForwardToControl.
    if (control) SetFocus(control);
    if (g_state.pollBusy) SetTimer(window, kBusyTimer, kBusyPollMs, nullptr);
    SetTimer(window, kEndTimer, static_cast<UINT>(g_state.runMs), nullptr);
    // Events are already connected here, so even those raised inside the first Navigate reach the
    // sink.
    NavigateTo(g_state, g_state.url);

    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; testing for more than 0 ends the loop
    // on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        ForwardToControl(message, control);
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    // Events are disconnected first, so closing the control does not call the sink. The control
    // then leaves its window and closes before it loses its site. A cookie of 0 means that no
    // connection was made.
    if (point && cookie) point->Unadvise(cookie);
    if (inPlace) inPlace->InPlaceDeactivate();
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    // Cleared before the local ComPtr lets go, so a late window message finds no browser instead
    // of a dangling pointer.
    g_state.browser = nullptr;
    Say("done completions=%d closings=%d", g_state.completions, g_state.closings);
    return 0;
}

}  // namespace

// Starts a navigation by the chosen route and returns the call's result. The insideNavigate flag
// is set around the call, so a completion raised before it returns is logged with
// duringNavigate=yes.
HRESULT NavigateTo(HostState& state, const std::wstring& url) {
    HRESULT hr;
    state.insideNavigate = true;
    VARIANT nullValue;
    VariantInit(&nullValue);
    nullValue.vt = VT_NULL;
    testcom::Bstr text(url.c_str());
    if (state.viaInvoke) {
        // As a late-bound host passes them: the URL first in order, so last in the
        // array, then each optional argument by reference to one null variant.
        VARIANT args[kNavigateArgs];
        for (VARIANT& arg : args) {
            VariantInit(&arg);
            arg.vt = VT_BYREF | VT_VARIANT;
            arg.pvarVal = &nullValue;
        }
        // Index 4 of the five replaces the reference set by the loop. The string still belongs to
        // the Bstr local, so the array must not be cleared with VariantClear, which would free it
        // twice.
        args[kNavigateArgs - 1].vt = VT_BSTR;
        args[kNavigateArgs - 1].bstrVal = text.Get();
        DISPPARAMS params = {args, nullptr, kNavigateArgs, 0};
        // Zeroed so that the scode printed below is 0 when the call does not fill it in.
        EXCEPINFO exception = {};
        hr = state.browser->Invoke(kNavigateId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                                   &exception, nullptr);
        Say("navigate via=invoke url=%s hr=0x%08lx scode=0x%08lx", Utf8(url.c_str()).c_str(),
            static_cast<unsigned long>(hr), static_cast<unsigned long>(exception.scode));
    } else {
        hr = state.browser->Navigate(text.Get(), &nullValue, &nullValue, &nullValue, &nullValue);
        Say("navigate via=vtable url=%s hr=0x%08lx", Utf8(url.c_str()).c_str(), static_cast<unsigned long>(hr));
    }
    state.insideNavigate = false;
    return hr;
}

// Tells whether the browser is busy. A failed call or an unexpected result type counts as not
// busy, so the poll cannot tell an error from an idle browser.
bool ReadBusy(HostState& state) {
    if (state.viaInvoke) {
        testcom::Variant value;
        return SUCCEEDED(InvokeGet(state.browser, kBusyId, value.Get())) && value.Get()->vt == VT_BOOL &&
               value.Get()->boolVal != VARIANT_FALSE;
    }
    VARIANT_BOOL busy = VARIANT_FALSE;
    return SUCCEEDED(state.browser->get_Busy(&busy)) && busy != VARIANT_FALSE;
}

// Logs the document's title in two late-bound steps, first the name's ID and then its value. A
// missing document, a failed lookup and a failed read each print their own line and end the
// attempt.
void ReadTitle(HostState& state) {
    ComPtr<IDispatch> document;
    if (state.viaInvoke) {
        testcom::Variant value;
        // The variant releases its own reference at the end of this block, so Borrow adds one that
        // keeps the document for the code below.
        if (SUCCEEDED(InvokeGet(state.browser, kDocumentId, value.Get())) && value.Get()->vt == VT_DISPATCH)
            document = ComPtr<IDispatch>::Borrow(value.Get()->pdispVal);
    } else {
        state.browser->get_Document(document.Put());
    }
    if (!document) {
        Say("title document=null");
        return;
    }
    wchar_t name[] = L"title";  // any letter case finds it
    LPOLESTR names[] = {name};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = document->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) {
        Say("title lookup hr=0x%08lx", static_cast<unsigned long>(hr));
        return;
    }
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    testcom::Variant value;
    // Both flags are passed, as late-bound callers do when they cannot tell a method from a
    // property.
    hr = document->Invoke(id, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, value.Get(), nullptr, nullptr);
    // A successful call can still return another type, and bstrVal may be read only when vt is
    // VT_BSTR.
    if (FAILED(hr) || value.Get()->vt != VT_BSTR) {
        Say("title read hr=0x%08lx vt=%u", static_cast<unsigned long>(hr), value.Get()->vt);
        return;
    }
    Say("title=\"%s\"", Utf8(value.Get()->bstrVal).c_str());
}

}  // namespace host

int wmain(int argc, wchar_t** argv) {
    if (!host::ParseOptions(argc, argv)) {
        std::fputs("usage: standin_host --url U [--then-url U] [--via-invoke] [--cancel yes|no] [--run-ms N] "
                   "[--post-key VK] [--poll-busy]\n",
                   stderr);
        return host::kExitSetupFailed;
    }
    // In-place activation needs OLE, not just COM, on this thread. The interface pointers are
    // locals of Run, so they are released before OleUninitialize.
    HRESULT hr = OleInitialize(nullptr);
    if (FAILED(hr)) return host::kExitSetupFailed;
    int code = host::Run();
    OleUninitialize();
    return code;
}
