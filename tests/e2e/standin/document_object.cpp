/*
 * Exposes a page title to automation clients through IDispatch. A client first turns the name into
 * a number with GetIDsOfNames and then passes that number to Invoke, or skips the lookup if it
 * already knows the number. Both methods check the same flag, so a document built without the
 * title member denies it on either route. The object is counted in the module from construction to
 * destruction, which keeps the DLL loaded while a client holds it.
 */
#include "document_object.h"

#include <mshtmdid.h>

#include "module_count.h"
#include "standin_log.h"

namespace standin {
namespace {
// The HTML document's own number for its title.
constexpr DISPID kTitleId = DISPID_IHTMLDOCUMENT2_TITLE;
constexpr wchar_t kTitleName[] = L"Title";
}  // namespace

DocumentObject::DocumentObject(std::wstring title, bool hasTitleMember)
    : title_(std::move(title)), hasTitleMember_(hasTitleMember) {
    ModuleAddRef();
}

DocumentObject::~DocumentObject() { ModuleRelease(); }

HRESULT DocumentObject::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG DocumentObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG DocumentObject::Release() {
    LONG left = InterlockedDecrement(&refs_);
    // The count was copied to a local first because no member may be touched once the object has
    // deleted itself.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT DocumentObject::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return S_OK;
}

HRESULT DocumentObject::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT DocumentObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    // More than one name means a member plus named arguments, and the title takes none, so such a
    // request counts as unknown.
    bool known = hasTitleMember_ && count == 1 && _wcsicmp(names[0], kTitleName) == 0;
    Log("DocumentGetIDsOfNames name=%s count=%u lcid=0x%lx -> %s", Utf8(names[0]).c_str(), count,
        static_cast<unsigned long>(lcid), known ? "1012" : "DISP_E_UNKNOWNNAME");
    if (!known) {
        for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    ids[0] = kTitleId;
    return S_OK;
}

HRESULT DocumentObject::Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO*, UINT*) {
    UINT args = params ? params->cArgs : 0;
    // The flag is tested as a bit, so a caller that combines DISPATCH_METHOD with
    // DISPATCH_PROPERTYGET still gets the title.
    if (id != kTitleId || !hasTitleMember_ || !(flags & DISPATCH_PROPERTYGET)) {
        Log("DocumentInvoke id=%ld flags=0x%x args=%u lcid=0x%lx -> DISP_E_MEMBERNOTFOUND", id, flags, args,
            static_cast<unsigned long>(lcid));
        return DISP_E_MEMBERNOTFOUND;
    }
    Log("DocumentTitle flags=0x%x args=%u lcid=0x%lx result=%s -> \"%s\"", flags, args,
        static_cast<unsigned long>(lcid), result ? "yes" : "no", Utf8(title_).c_str());
    if (args != 0) return DISP_E_BADPARAMCOUNT;
    if (result) {
        VariantInit(result);
        result->vt = VT_BSTR;
        // The string is a fresh copy that the caller must free, usually with VariantClear.
        result->bstrVal = SysAllocString(title_.c_str());
    }
    return S_OK;
}

}  // namespace standin
