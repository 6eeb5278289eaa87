/*
 * Calls automation objects through IDispatch and passes each HRESULT to a check that raises on
 * failure. Properties and methods are reached by a known DISPID, or by a name that is first looked
 * up. Results land in the caller's Variant, which VariantToText can then turn into text.
 */
#include "launcher/win32/automation.h"

#include "launcher/platform/exceptions.h"
#include "launcher/win32/bstr.h"
#include "launcher/win32/ole_error.h"

namespace win32 {

namespace {

constexpr LCID kNeutralLocale = 0;
constexpr UINT kOneName = 1;

}  // namespace

void GetProperty(IDispatch* object, DISPID member, Variant& result) {
    DISPPARAMS noArgs{nullptr, nullptr, 0, 0};
    // Zeroed so that its fields are defined even when the object reports no exception details.
    EXCEPINFO exception{};
    UINT argError = 0;
    const HRESULT hr = object->Invoke(member, IID_NULL, kNeutralLocale, DISPATCH_PROPERTYGET, &noArgs,
                                      result.Put(), &exception, &argError);
    OleCheckInvoke(hr, exception);
}

void GetMemberByName(IDispatch* object, const std::wstring& name, Variant& result) {
    // GetIDsOfNames takes names through a non-const pointer, so it gets a writable copy.
    std::wstring nameCopy = name;
    LPOLESTR names[kOneName] = {nameCopy.data()};
    DISPID member = DISPID_UNKNOWN;
    const HRESULT lookup = object->GetIDsOfNames(IID_NULL, names, kOneName, GetThreadLocale(), &member);
    // These two codes mean the name is unknown and get a message that includes it; other failures
    // go through the general check.
    if (lookup == DISP_E_UNKNOWNNAME || lookup == DISP_E_MEMBERNOTFOUND) {
        throw platform::EOleError(L"Method '" + name + L"' not supported by automation object");
    }
    OleCheck(lookup);

    DISPPARAMS noArgs{nullptr, nullptr, 0, 0};
    EXCEPINFO exception{};
    UINT argError = 0;
    // Both flags are set because a name alone does not tell whether the member is a method or a
    // property.
    const HRESULT hr = object->Invoke(member, IID_NULL, kNeutralLocale, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                      &noArgs, result.Put(), &exception, &argError);
    OleCheckInvoke(hr, exception);
}

void InvokeMethod(IDispatch* object, DISPID member, VARIANTARG* args, UINT argCount) {
    // All arguments are positional: there are no named ones, so that array is null and its count
    // 0.
    DISPPARAMS params{args, nullptr, argCount, 0};
    EXCEPINFO exception{};
    UINT argError = 0;
    Variant ignored;
    const HRESULT hr = object->Invoke(member, IID_NULL, kNeutralLocale, DISPATCH_METHOD, &params,
                                      ignored.Put(), &exception, &argError);
    OleCheckInvoke(hr, exception);
}

std::wstring VariantToText(const Variant& value) {
    const VARTYPE type = value.Type();
    if (type == VT_BSTR) return Bstr::Text(value.Get()->bstrVal);
    if (type == VT_EMPTY) return {};
    // Null is refused before the conversion is tried, while an empty variant has already returned
    // empty text.
    if (type == VT_NULL) {
        throw platform::EVariantTypeCastError(L"Could not convert variant of type (Null) into type (OleStr)");
    }
    Variant text;
    // Converts into a separate variant, so `value` is not changed. The thread's locale shapes the
    // text: 1.5 may come out as `1,5`.
    const HRESULT hr = VariantChangeTypeEx(text.Put(), const_cast<VARIANT*>(value.Get()), GetThreadLocale(), 0, VT_BSTR);
    if (FAILED(hr) || text.Type() != VT_BSTR) {
        throw platform::EVariantTypeCastError(L"Could not convert variant into type (OleStr)");
    }
    return Bstr::Text(text.Get()->bstrVal);
}

}  // namespace win32
