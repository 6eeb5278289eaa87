#pragma once

#include <vector>

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include "tests/e2e/common/com_owners.h"

namespace standin {

// The control's one source of DWebBrowserEvents2; lives inside the control and shares
// its reference count.
class EventConnectionPoint final : public IConnectionPoint {
public:
    explicit EventConnectionPoint(IConnectionPointContainer& owner) : owner_(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_.AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_.Release(); }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // Calls every advised sink in turn; the argument array is in reverse order.
    void Fire(const char* name, DISPID id, DISPPARAMS& params);
    void DropAll();

private:
    struct Connection {
        DWORD cookie;
        testcom::ComPtr<IDispatch> sink;
    };
    IConnectionPointContainer& owner_;
    std::vector<Connection> connections_;
    DWORD nextCookie_ = 1;
};

}  // namespace standin
