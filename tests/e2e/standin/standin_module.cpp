// The in-process server: one class, the stand-in browser control.
#include <windows.h>
#include <unknwn.h>

#include "browser_standin.h"
#include "module_count.h"
#include "standin_log.h"

namespace standin {
namespace {

// One total for live objects, factory references and server locks. The DLL may unload only when it
// is back to zero.
LONG g_inUse = 0;
HINSTANCE g_instance = nullptr;

class ClassFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object and is never deleted, so its references go straight into the
    // module total. The returned 2 and 1 are fixed values, not real counts.
    ULONG STDMETHODCALLTYPE AddRef() override {
        ModuleAddRef();
        return 2;
    }
    ULONG STDMETHODCALLTYPE Release() override {
        ModuleRelease();
        return 1;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* browser = new BrowserStandin();
        HRESULT hr = browser->QueryInterface(iid, out);
        // Gives up the creator's reference. After a successful query the caller's interface
        // pointer keeps the browser alive, and after a refused one nothing is left for the caller
        // to release.
        browser->Release();
        return hr;
    }
    // Locks share the module total with objects, so each TRUE must be matched by one FALSE before
    // the DLL can unload.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock) ModuleAddRef();
        else ModuleRelease();
        return S_OK;
    }
};

ClassFactory g_factory;

}  // namespace

void ModuleAddRef() { InterlockedIncrement(&g_inUse); }
void ModuleRelease() { InterlockedDecrement(&g_inUse); }
bool ModuleInUse() { return g_inUse != 0; }
HINSTANCE ModuleInstance() { return g_instance; }

}  // namespace standin

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        standin::g_instance = instance;
        // Nothing here handles thread attach or detach, so those notifications are switched off.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_WebBrowser)) return CLASS_E_CLASSNOTAVAILABLE;
    standin::Log("DllGetClassObject");
    // The query takes a reference for the caller, which already holds the module in memory before
    // any browser is created.
    return standin::g_factory.QueryInterface(iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return standin::ModuleInUse() ? S_FALSE : S_OK; }
