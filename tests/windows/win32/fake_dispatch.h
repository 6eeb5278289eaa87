/*
 * Answers automation calls from two maps: a name lookup yields an id, and Invoke yields the value
 * stored under that id. A test adds its members first, hands the object to the code under test,
 * and then reads the recorded locales, flags and reference count.
 */
#pragma once

#include <oaidl.h>

#include <map>
#include <string>

namespace win32test {

// A late-bound object with named members that return fixed values, for the
// automation helpers. Lives on the stack of the test; reference counting is kept
// only to see that nothing is left over.
class FakeDispatch : public IDispatch {
public:
    // The stored values are copies owned by this object, strings included, so they are cleared
    // here.
    ~FakeDispatch() {
        for (auto& [id, value] : values_) VariantClear(&value);
    }
    void AddMember(const std::wstring& name, DISPID id, const VARIANT& value) {
        ids_[name] = id;
        // VariantCopy clears its target first, so the target has to be a valid variant beforehand.
        VariantInit(&values_[id]);
        VariantCopy(&values_[id], const_cast<VARIANT*>(&value));
    }
    HRESULT LookupResult = S_OK;  // overrides a successful name lookup when failed
    LCID LastLookupLocale = 0;
    // Starts at a value other than 0, so that an Invoke with locale 0 can be told from none at
    // all.
    LCID LastInvokeLocale = 0xFFFF;
    WORD LastInvokeFlags = 0;
    // The 1 stands for the test itself; balanced use brings the count back to it.
    ULONG Refs = 1;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++Refs; }
    // Reaching 0 deletes nothing, as the object is not on the heap.
    STDMETHODIMP_(ULONG) Release() override { return --Refs; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        // Recorded before the forced failure, so the locale can be checked in that case too.
        LastLookupLocale = locale;
        if (FAILED(LookupResult)) return LookupResult;
        if (count != 1) return E_INVALIDARG;
        auto it = ids_.find(names[0]);
        if (it == ids_.end()) {
            ids[0] = DISPID_UNKNOWN;
            return DISP_E_UNKNOWNNAME;
        }
        ids[0] = it->second;
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        LastInvokeLocale = locale;
        LastInvokeFlags = flags;
        auto it = values_.find(id);
        if (it == values_.end()) return DISP_E_MEMBERNOTFOUND;
        // A caller may pass no result; the call then only confirms that the member exists.
        return result ? VariantCopy(result, &it->second) : S_OK;
    }

private:
    std::map<std::wstring, DISPID> ids_;
    std::map<DISPID, VARIANT> values_;
};

}  // namespace win32test
