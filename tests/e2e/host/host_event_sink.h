/*
 * Declares a reference-counted IDispatch object that a browser control calls with its events;
 * Invoke passes two kinds to private handlers, which record what they see in a HostState shared
 * with the rest of the host.
 */
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "host_state.h"

namespace host {

// The host's DWebBrowserEvents2 sink; checks the argument layout of each event it gets.
class HostEventSink final : public IDispatch {
public:
    // Only a reference is kept, so the state must outlive the last Release.
    explicit HostEventSink(HostState& state) : state_(state) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override;

private:
    void OnNavigateComplete2(DISPPARAMS& params);
    void OnWindowClosing(DISPPARAMS& params);

    // Starts at one for the creator, which adopts that reference without AddRef.
    LONG refs_ = 1;
    HostState& state_;
};

}  // namespace host
