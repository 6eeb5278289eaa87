/*
 * Receives the browser's events through IDispatch::Invoke, handles two of them by DISPID and logs
 * the others with their argument count and flags. A handled event is counted in the shared
 * HostState and its argument layout is checked before the values are read. The first completed
 * navigation may also post a key and start the follow-up navigation, and a cancelled window
 * closing ends the message loop.
 */
#include "host_event_sink.h"

#include <exdisp.h>
#include <exdispid.h>

#include "host_output.h"
#include "tests/e2e/common/com_owners.h"

namespace host {

HRESULT HostEventSink::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG HostEventSink::Release() {
    // The count is kept in a local because refs_ is gone once the object deletes itself.
    LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT HostEventSink::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return S_OK;
}

HRESULT HostEventSink::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
    if (!params) return E_INVALIDARG;
    if (id == DISPID_NAVIGATECOMPLETE2) OnNavigateComplete2(*params);
    else if (id == DISPID_WINDOWCLOSING) OnWindowClosing(*params);
    else Say("event id=%ld args=%u flags=0x%x%s", id, params->cArgs, flags, id == DISPID_NAVIGATEERROR ? " NavigateError" : "");
    return S_OK;
}

void HostEventSink::OnNavigateComplete2(DISPPARAMS& params) {
    ++state_.completions;
    // Dispatch arguments are stored last first: the browser object is in rgvarg[1], the URL in
    // rgvarg[0] as a reference to a variant holding a BSTR. Each test guards the pointer that the
    // next one follows.
    bool layout = params.cArgs == 2 && params.rgvarg[1].vt == VT_DISPATCH &&
                  params.rgvarg[0].vt == (VT_BYREF | VT_VARIANT) && params.rgvarg[0].pvarVal &&
                  params.rgvarg[0].pvarVal->vt == VT_BSTR;
    Say("event NavigateComplete2 n=%d layout=%s url=%s duringNavigate=%s busy=%s", state_.completions,
        layout ? "ok" : "bad", layout ? Utf8(params.rgvarg[0].pvarVal->bstrVal).c_str() : "?",
        state_.insideNavigate ? "yes" : "no", ReadBusy(state_) ? "yes" : "no");
    ReadTitle(state_);
    if (state_.completions == 1 && state_.postKey != 0) {
        HWND control = nullptr;
        testcom::ComPtr<IOleWindow> window;
        if (SUCCEEDED(state_.browser->QueryInterface(IID_IOleWindow, window.PutVoid())) && window)
            window->GetWindow(&control);
        // Posted rather than sent, so the keys pass through the host's message loop and its
        // accelerator forwarding.
        PostMessageW(control, WM_KEYDOWN, state_.postKey, 0);
        PostMessageW(control, WM_KEYUP, state_.postKey, 0);
        Say("posted key=0x%x to control window=%s", state_.postKey, control ? "yes" : "no");
    }
    if (state_.completions == 1 && !state_.thenUrl.empty()) {
        // Taken out of the state first, because NavigateTo can deliver further events before it
        // returns.
        std::wstring next = std::move(state_.thenUrl);
        state_.thenUrl.clear();
        NavigateTo(state_, next);
    }
}

void HostEventSink::OnWindowClosing(DISPPARAMS& params) {
    ++state_.closings;
    bool layout = params.cArgs == 2 && params.rgvarg[1].vt == VT_BOOL && params.rgvarg[0].vt == (VT_BYREF | VT_BOOL) &&
                  params.rgvarg[0].pboolVal;
    Say("event WindowClosing n=%d layout=%s isChild=%s", state_.closings, layout ? "ok" : "bad",
        layout ? (params.rgvarg[1].boolVal ? "yes" : "no") : "?");
    // A wrong layout is counted and logged, but nothing is written through its arguments.
    if (!layout) return;
    *params.rgvarg[0].pboolVal = state_.cancelClosing ? VARIANT_TRUE : VARIANT_FALSE;
    // A cancelled closing ends the run; otherwise the loop goes on until the end timer or
    // WM_CLOSE.
    if (state_.cancelClosing) PostQuitMessage(0);
}

}  // namespace host
