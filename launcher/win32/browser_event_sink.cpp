/*
 * Receives browser events as an IDispatch object and forwards two of them to the handlers in
 * `events_`. Invoke holds a reference and calls Deliver, which picks the handler by DISPID and,
 * for WindowClosing, writes the Cancel answer back. Other events are ignored, and an exception
 * from a handler goes to `reporter_`.
 */
#include "launcher/win32/browser_event_sink.h"

#include "launcher/win32/browser_ids.h"

namespace win32 {

namespace {

// WindowClosing(IsChildWindow, Cancel): the arguments come last first.
constexpr UINT kWindowClosingArgs = 2;
constexpr UINT kCancelArg = 0;
constexpr UINT kIsChildWindowArg = 1;

}  // namespace

STDMETHODIMP BrowserEventSink::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // The event interface is a dispinterface, called through Invoke, so the same IDispatch pointer
    // serves all three identifiers.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) BrowserEventSink::Release() {
    ULONG remaining = 0;
    // `remaining` is a local, so it can still be returned once the object is deleted.
    if (refs_.Release(remaining)) delete this;
    return remaining;
}

STDMETHODIMP BrowserEventSink::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP BrowserEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

void BrowserEventSink::Deliver(DISPID member, DISPPARAMS* params) {
    if (!events_) return;
    if (member == DISPID_NAVIGATECOMPLETE2) {
        if (events_->OnNavigateComplete2) events_->OnNavigateComplete2();
        return;
    }
    if (member == DISPID_WINDOWCLOSING) {
        if (!params || params->cArgs != kWindowClosingArgs || !events_->OnWindowClosing) return;
        VARIANTARG& isChild = params->rgvarg[kIsChildWindowArg];
        VARIANTARG& cancel = params->rgvarg[kCancelArg];
        // The answer is written through this pointer, so a Cancel of another type ends the event
        // before the handler runs.
        if (cancel.vt != (VT_BYREF | VT_BOOL) || !cancel.pboolVal) return;
        // The flag is accepted by value or by reference; in another form it counts as false.
        const int16_t isChildWindow = isChild.vt == VT_BOOL ? isChild.boolVal
                                      : isChild.vt == (VT_BYREF | VT_BOOL) && isChild.pboolVal
                                          ? *isChild.pboolVal
                                          : VARIANT_FALSE;
        // The handler works on a copy that is written back after it returns. If it throws, the
        // browser's Cancel keeps its old value.
        int16_t cancelValue = *cancel.pboolVal;
        events_->OnWindowClosing(isChildWindow, cancelValue);
        *cancel.pboolVal = cancelValue;
    }
}

STDMETHODIMP BrowserEventSink::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                      EXCEPINFO*, UINT*) {
    // Keep ourselves alive while a handler runs: it may tear the host down.
    AddRef();
    // A C++ exception must not cross the COM boundary into the browser. Without a reporter it is
    // dropped.
    try {
        Deliver(member, params);
    } catch (...) {
        if (reporter_) reporter_(std::current_exception());
    }
    // May delete this object, so no member may be touched after it.
    Release();
    return S_OK;
}

}  // namespace win32
