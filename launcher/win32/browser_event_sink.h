#pragma once

#include <oaidl.h>

#include <exception>
#include <functional>

#include "launcher/platform/form_class.h"
#include "launcher/win32/com_object.h"

namespace win32 {

// The control's outgoing DWebBrowserEvents2, delivered to the bound handlers.
// An exception that leaves a handler goes to the reporter; the control always hears
// that the event was handled.
class BrowserEventSink final : public IDispatch {
public:
    using ExceptionReporter = std::function<void(std::exception_ptr)>;

    BrowserEventSink(const platform::WebBrowserEvents& events, ExceptionReporter reporter)
        : events_(&events), reporter_(std::move(reporter)) {}
    BrowserEventSink(const BrowserEventSink&) = delete;
    BrowserEventSink& operator=(const BrowserEventSink&) = delete;

    // No handler runs once the host has gone.
    void Detach() noexcept { events_ = nullptr; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return refs_.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                        UINT*) override;

private:
    ~BrowserEventSink() = default;
    void Deliver(DISPID member, DISPPARAMS* params);

    ComRefCount refs_;
    const platform::WebBrowserEvents* events_;
    ExceptionReporter reporter_;
};

}  // namespace win32
