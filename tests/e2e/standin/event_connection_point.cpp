/*
 * Keeps the list of event sinks for the control and delivers events to them. Advise stores a sink
 * under a new cookie, Unadvise removes it by that cookie, and Fire invokes the sinks held when it
 * starts. References to this object are counted on the owner, so it has no lifetime of its own.
 */
#include "event_connection_point.h"

#include <exdisp.h>

#include "standin_log.h"

namespace standin {

HRESULT EventConnectionPoint::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
        *out = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT EventConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = DIID_DWebBrowserEvents2;
    return S_OK;
}

HRESULT EventConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (!out) return E_POINTER;
    *out = &owner_;
    owner_.AddRef();
    return S_OK;
}

HRESULT EventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    // Like the real control: the event interface itself, else plain IDispatch.
    testcom::ComPtr<IDispatch> dispatch;
    const char* as = "DWebBrowserEvents2";
    // DWebBrowserEvents2 is a dispatch-only interface, so either answer can be kept as an
    // IDispatch pointer and called through Invoke.
    HRESULT hr = sink->QueryInterface(DIID_DWebBrowserEvents2, dispatch.PutVoid());
    if (FAILED(hr)) {
        as = "IDispatch";
        hr = sink->QueryInterface(IID_IDispatch, dispatch.PutVoid());
    }
    if (FAILED(hr) || !dispatch) {
        Log("Advise sink=%p -> CONNECT_E_CANNOTCONNECT", static_cast<void*>(sink));
        return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = nextCookie_++;
    // Cookies count up from 1 and are not handed back: after 1 is unadvised, the next sink gets 2.
    connections_.push_back({*cookie, std::move(dispatch)});
    Log("Advise sink=%p as=%s cookie=%lu", static_cast<void*>(sink), as, static_cast<unsigned long>(*cookie));
    return S_OK;
}

HRESULT EventConnectionPoint::Unadvise(DWORD cookie) {
    for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        if (it->cookie == cookie) {
            // Moving the sink out delays its release until the function returns. By then the entry
            // is erased, so a sink that calls back while being released finds the list consistent.
            testcom::ComPtr<IDispatch> gone = std::move(it->sink);
            connections_.erase(it);
            Log("Unadvise cookie=%lu", static_cast<unsigned long>(cookie));
            return S_OK;
        }
    }
    Log("Unadvise cookie=%lu -> CONNECT_E_NOCONNECTION", static_cast<unsigned long>(cookie));
    return CONNECT_E_NOCONNECTION;
}

void EventConnectionPoint::Fire(const char* name, DISPID id, DISPPARAMS& params) {
    // A sink may unadvise, or end the control, from inside its handler.
    std::vector<testcom::ComPtr<IDispatch>> sinks;
    // The loop below walks this copy, so changes to connections_ cannot invalidate it. A sink
    // removed during the round is still called, and one added waits for the next event.
    for (const Connection& connection : connections_) sinks.push_back(testcom::ComPtr<IDispatch>::Borrow(connection.sink.Get()));
    if (sinks.empty()) Log("Event %s id=%ld sinks=0", name, id);
    for (auto& sink : sinks) {
        // The result is only logged, so a failing sink does not stop the others. They all receive
        // the same params, so a value written through a by-reference argument is visible to the
        // next sink.
        HRESULT hr = sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        Log("EventReturned %s id=%ld hr=0x%08lx", name, id, static_cast<unsigned long>(hr));
    }
}

void EventConnectionPoint::DropAll() { connections_.clear(); }

}  // namespace standin
