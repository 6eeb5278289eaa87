#pragma once

#include <string>

#include <windows.h>
#include <oaidl.h>

namespace standin {

// The document the stand-in shows: a plain automation object whose only member is
// "Title" (found by name, any letter case), or none at all for an untitled page.
class DocumentObject final : public IDispatch {
public:
    DocumentObject(std::wstring title, bool hasTitleMember);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override;

private:
    ~DocumentObject();

    LONG refs_ = 1;
    std::wstring title_;
    bool hasTitleMember_;
};

}  // namespace standin
